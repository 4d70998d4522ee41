/*
 * Loads scenes that mix components from the player, store and navigation modules and checks their
 * fields, their defaults and the links between them. The fixture registers the types, a text is
 * loaded, and component() fetches the results by object name. The last test calls the walk
 * controls by name through the type information and follows the effect from one component to
 * another.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Scene.h"
#include "engine/TypeRegistry.h"
#include "engine/World.h"
#include "engine/render/RenderTypes.h"
#include "navigation/Animator.h"
#include "navigation/FPSInputController.h"
#include "navigation/NavigationTypes.h"
#include "navigation/RootMotionOff.h"
#include "navigation/cartMove.h"
#include "navigation/hideObjectTime.h"
#include "navigation/linealRaycast.h"
#include "platform/PlayerTypes.h"
#include "store/StoreTypes.h"
#include "store/shoppingCart.h"
#include "tests/LoadScene.h"

namespace {

using namespace navigation;

struct SceneBehaviourFile : ::testing::Test {
    engine::World world{{.consoleLog = false}};

    // The type names have to be known before a text is loaded, and one object may carry components
    // of several modules, so each test starts with all four registrations done.
    SceneBehaviourFile() {
        engine::render::registerRenderTypes(world.types());
        platform::registerPlayerTypes(world.types());
        store::registerStoreTypes(world.types());
        registerNavigationTypes(world.types());
    }
    std::string load(const std::string& text) { return loadScene(world, text, "scenes/Behaviours.json"); }
    template <class T>
    T& component(const char* object) {
        // Neither lookup is checked, so the object and the component must exist; the tests assert
        // the load result before they call this. The reference points into the scene and is good
        // only as long as the world keeps the component.
        return *world.scene().find(object)->getComponent<T>();
    }
};

TEST_F(SceneBehaviourFile, EveryDesignerFieldIsRead) {
    // Components listed without fields, such as lookMotor and backButtonExit, are covered by the
    // load result alone. The values given differ from the defaults below, for example segundos 3
    // against 5.
    ASSERT_EQ(load(R"({"objects": [
        {"name": "Cart", "components": [{"type": "shoppingCart"}]},
        {"name": "Head"},
        {"name": "Player", "components": [{"type": "CharacterMotor"},
            {"type": "FPSInputController", "checkAutoWalk": true, "head": "Head"}, {"type": "lookMotor"}]},
        {"name": "Eye", "components": [{"type": "linealRaycast", "timeLapse": 0.5, "Cart": "Cart"},
            {"type": "mantenerCamera"}, {"type": "rotateToCamera"}, {"type": "backButtonExit"}]},
        {"name": "Controls", "components": [{"type": "cartMove", "Player": "Player"}]},
        {"name": "Banner", "components": [{"type": "hideObjectTime", "segundos": 3}]},
        {"name": "Body", "components": [{"type": "Animator", "applyRootMotion": false},
            {"type": "RootMotionOff", "state": "Sit"}]}]})"),
              "");
    EXPECT_EQ(component<linealRaycast>("Eye").timeLapse, 0.5f);
    // In the text the first Cart is the field and the second the object's name; the field ends up
    // with the shoppingCart component found there.
    EXPECT_EQ(component<linealRaycast>("Eye").Cart.get(), &component<store::shoppingCart>("Cart"));
    EXPECT_TRUE(component<FPSInputController>("Player").checkAutoWalk);
    // For head the name gives the object itself, whereas Player in the next check gives the
    // FPSInputController on the object.
    EXPECT_EQ(component<FPSInputController>("Player").head.get(), world.scene().find("Head"));
    EXPECT_EQ(component<cartMove>("Controls").Player.get(), &component<FPSInputController>("Player"));
    EXPECT_EQ(component<hideObjectTime>("Banner").segundos, 3);
    EXPECT_FALSE(component<Animator>("Body").applyRootMotion);
    EXPECT_EQ(component<RootMotionOff>("Body").state, "Sit");
}

TEST_F(SceneBehaviourFile, DefaultsOfANewComponent) {
    // All six share one object and have no fields in the text, and the test runs no step before
    // reading them.
    ASSERT_EQ(load(R"({"objects": [{"name": "Body", "components": [{"type": "linealRaycast"},
        {"type": "FPSInputController"}, {"type": "cartMove"}, {"type": "hideObjectTime"}, {"type": "Animator"},
        {"type": "RootMotionOff"}]}]})"),
              "");
    EXPECT_EQ(component<linealRaycast>("Body").timeLapse, 0.1f);
    EXPECT_FALSE(component<linealRaycast>("Body").Cart);
    EXPECT_FALSE(component<FPSInputController>("Body").checkAutoWalk);
    EXPECT_FALSE(component<FPSInputController>("Body").head);
    EXPECT_FALSE(component<cartMove>("Body").Player);
    EXPECT_EQ(component<hideObjectTime>("Body").segundos, 5);
    EXPECT_TRUE(component<Animator>("Body").applyRootMotion);
    EXPECT_EQ(component<RootMotionOff>("Body").state, "");
}

TEST_F(SceneBehaviourFile, TheWalkControlsAreCallableByName) {
    ASSERT_EQ(load(R"({"objects": [{"name": "Player", "components": [{"type": "FPSInputController"}]},
        {"name": "Controls", "components": [{"type": "cartMove", "Player": "Player"}]}]})"),
              "");
    auto& controls = component<cartMove>("Controls");
    const engine::TypeInfo& type = controls.type();
    // A lookup by name can give null, so both operations are asserted before either is called.
    ASSERT_NE(type.operation("OnMoveUp"), nullptr);
    ASSERT_NE(type.operation("OnMoveStop"), nullptr);
    // The call goes to the cartMove and passes through its Player reference: the flag changes on
    // the other object at once, without a step. The flag is false by default, so the first call
    // has to turn it on and the second off again.
    type.operation("OnMoveUp")->call(controls);
    EXPECT_TRUE(component<FPSInputController>("Player").checkAutoWalk);
    type.operation("OnMoveStop")->call(controls);
    EXPECT_FALSE(component<FPSInputController>("Player").checkAutoWalk);
}

}  // namespace
