/*
 * Checks what the shoppingCart does frame by frame: taking position samples, following the cart's
 * object, flying items to their places and reacting to the back key. It then checks how the cart
 * copes with its scene: absent references, fields loaded from scene text, and its own destruction.
 * In store mode sampling and following share one timer, so the tests move the cart or player first
 * and step the world afterwards to see the effect. Frame lengths are chosen by hand where the
 * moment of an event matters.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "engine/TypeRegistry.h"
#include "platform/CameraFader.h"
#include "platform/PlayerTypes.h"
#include "store/StoreTypes.h"
#include "tests/store/CartScene.h"

using namespace store;
using namespace store::test;
using engine::Vec3;

TEST(ShoppingCartLoop, ShelfModeTakesOnlyTheSamplesItIsGiven) {
    CartScene scene;
    // The input is a fraction of the view and the stored sample is in pixels: 0.25 * 1920 = 480
    // and 0.75 * 1080 = 810. The two seconds that follow would add samples if this mode took any
    // by itself.
    scene.cart->LogPosition({0.25f, 0.75f, 0.0f});
    scene.stepSeconds(2.0);
    EXPECT_EQ(scene.cart->samples(), (std::vector<Vec3>{{480.0f, 810.0f, 0.0f}}));
}

TEST(ShoppingCartLoop, SamplesOnTheFirstFrameATimeLapseOnAndFollowsOnlyThen) {
    CartScene scene({.storeMode = true});  // one frame of 0.25 s has run
    // Set before the first sample falls due, so both samples taken during the purchase see the
    // player here.
    scene.player->transform().setPosition({0.0f, 0.0f, -21.0f});
    scene.fill(1);  // the item has landed at 1.25 s; samples at 0.5 and 1.0
    ASSERT_EQ(scene.cart->samples().size(), 2u);
    EXPECT_EQ(scene.cart->samples().back(), Vec3(960.0f, 540.0f, -21.0f));
    const Vec3 placed = scene.cart->places()[0];

    // The next sample is due half a second after the last one actually taken, not on a fixed grid:
    // the late one at 2.0625 s moves the next to 2.5625 s, so the frame ending at 2.5 s takes
    // none. A long frame does not catch up on missed samples. The frame lengths are sums of powers
    // of two, so the times add up without rounding.
    const struct {
        const char* name;
        double frame;
        bool samples;
    } frames[] = {
        {"1.375 s: 0.375 s after the sample at 1.0", 0.125, false},
        {"1.5 s: due", 0.125, true},
        {"1.875 s", 0.375, false},
        {"2.0625 s: due, late", 0.1875, true},
        {"2.5 s: 0.4375 s after the late sample", 0.4375, false},
        {"3.75 s: one sample for a long frame", 1.25, true},
    };
    const Vec3 step{1.0f, 0.0f, 0.0f};
    for (const auto& f : frames) {
        SCOPED_TRACE(f.name);
        const size_t before = scene.cart->samples().size();
        const Vec3 placesBefore = scene.cart->places()[0];
        scene.cartObject->transform().setPosition(scene.cartObject->transform().position() + step);
        scene.world.step(f.frame);
        EXPECT_EQ(scene.cart->samples().size(), before + (f.samples ? 1 : 0));
        // The cart moves a metre on each frame, but the places catch up only when a sample is due.
        // At 1.5 s they make up two metres at once, hence the comparison with the cart's whole
        // offset rather than with one step.
        if (f.samples)
            expectNear(scene.cart->places()[0], scene.cartObject->transform().position() + placed);
        else
            EXPECT_EQ(scene.cart->places()[0], placesBefore);
    }
}

TEST(ShoppingCartLoop, FollowMovesEveryPlaceButTheFirstByTheCartsMoveAndTheFirstOntoItsSlot) {
    CartScene scene({.storeMode = true});
    scene.fill(3);
    scene.stepSeconds(0.5);
    // A copy, since the follow changes the cart's own places and the comparison needs the old
    // ones.
    const std::vector<Vec3> before = scene.cart->places();
    scene.cartObject->transform().setPosition({2.0f, 0.0f, 0.0f});
    scene.stepSeconds(0.5);
    const std::vector<Vec3>& after = scene.cart->places();
    expectNear(after[0], {2.0f, 0.0f, 0.0f});
    expectNear(scene.cart->firstSlot(), {2.0f, 0.0f, 0.0f});
    for (size_t i = 1; i < after.size(); ++i) expectNear(after[i], before[i] + Vec3(2.0f, 0.0f, 0.0f));
}

TEST(ShoppingCartLoop, TakesNoSamplesWhileThePlayersControllerIsDisabledButStillFollows) {
    CartScene scene({.storeMode = true});
    scene.fill(2);
    const size_t samples = scene.cart->samples().size();
    scene.player->getComponent<platform::CharacterController>()->setEnabled(false);
    scene.cartObject->transform().setPosition({0.0f, 0.0f, 1.0f});
    // One second spans two sampling intervals, so a count that stays the same shows that sampling
    // stopped, while the moved place shows that the shared timer still drives the follow.
    scene.stepSeconds(1.0);
    EXPECT_EQ(scene.cart->samples().size(), samples);
    expectNear(scene.cart->places()[1], {-kStep, 0.0f, 1.0f});
}

TEST(ShoppingCartLoop, AFirstItemRemovedLeavesTheOthersTheirPlacesWhenTheCartMoves) {
    CartScene scene({.storeMode = true});
    scene.fill(2);
    scene.cart->ShowInfo();
    scene.stepSeconds(1.0);
    // After this the remaining item has index 0 but still lies on the second slot. The follow must
    // therefore not put whatever is first in the list onto the first slot; it has to tell the two
    // cases apart.
    scene.cart->removeItem(1);
    scene.stepSeconds(1.0);
    scene.cart->HideInfo();
    scene.stepSeconds(1.0);
    scene.cartObject->transform().setPosition({0.0f, 0.0f, 1.0f});
    scene.stepSeconds(0.5);
    expectNear(scene.cart->places()[0], {-kStep, 0.0f, 1.0f});
    // The freed first slot is filled again, yet the new item is listed second: the order of the
    // list is the order of purchase, not of the slots.
    scene.buy();
    expectNear(scene.cart->places()[1], {0.0f, 0.0f, 1.0f});
}

TEST(ShoppingCartLoop, AFrameOfASecondOrMorePutsTheItemInPlaceAtOnceAndEndsTheMoveNextFrame) {
    for (const double frame : {1.0, 1.5}) {
        SCOPED_TRACE(frame);
        CartScene scene;
        // The purchase makes the first move of the flight itself, using the length of the frame
        // that has just run. This step sets that length, so a frame of a second or more covers the
        // whole flight inside the buy call.
        scene.world.step(frame);
        engine::SceneObject& item = scene.buy();
        expectNear(item.transform().position(), {0.0f, 0.0f, 0.0f}, 0.0f);
        // Arriving does not end the move; isBuying is cleared on the following frame, so a
        // purchase in between would still be refused.
        EXPECT_TRUE(scene.cart->isBuying);
        scene.world.step(frame);
        EXPECT_FALSE(scene.cart->isBuying);
    }
}

TEST(ShoppingCartLoop, AnItemFliesOnAnEasedPathForOneSecond) {
    CartScene scene;
    engine::SceneObject& item = scene.buy();
    const Vec3 from = scene.shelf->transform().position();
    const struct {
        float progress;  // eased: 3c² - 2c³ of the time flown
        // The first row holds before any step, because buying already advances the flight by one
        // 0.25 s frame: 3 * 0.0625 - 2 * 0.015625 = 0.15625. Progress 1 appears twice: once on
        // arrival with the move still open, and once after it has ended.
        bool buying;
    } frames[] = {{0.15625f, true}, {0.5f, true}, {0.84375f, true}, {1.0f, true}, {1.0f, false}};
    for (const auto& f : frames) {
        SCOPED_TRACE(f.progress);
        // The target slot is the origin, so the path from the shelf reduces to the start point
        // scaled by what is left of the way.
        expectNear(item.transform().position(), from * (1.0f - f.progress));
        EXPECT_EQ(scene.cart->isBuying, f.buying);
        scene.step();
    }
}

namespace {

// Gives each test a scene folder named after the process id, so test processes running side by
// side do not delete each other's files. The destructor removes the parent folder, which takes the
// scenes folder with it.
struct BackKeyTest : ::testing::Test {
    std::filesystem::path scenes =
        std::filesystem::temp_directory_path() / ("aisle-cart-" + std::to_string(getpid())) / "scenes";

    BackKeyTest() { std::filesystem::create_directories(scenes); }
    ~BackKeyTest() override { std::filesystem::remove_all(scenes.parent_path()); }
};

}  // namespace

TEST_F(BackKeyTest, FadesOutAndLoadsTheMenuSceneInTheFrameTheKeyIsReleased) {
    std::ofstream(scenes / "MainMenu.json") << R"({"objects": [{"name": "menu"}]})";
    CartScene scene({.world = {.scenesDirectory = scenes, .consoleLog = false}});
    // Input set through next() takes effect in the following step. Holding the key must change
    // nothing; the load belongs to the frame in which the key goes from down to up.
    scene.world.input().next().setKey(engine::Key::Escape, true);
    scene.step();
    EXPECT_EQ(scene.world.scene().name(), "Untitled");
    scene.world.input().next().setKey(engine::Key::Escape, false);
    scene.step();
    EXPECT_EQ(scene.world.scene().name(), "MainMenu");
}

TEST_F(BackKeyTest, AsksTheFaderForItsOwnFadeOutWithTheAudio) {
    CartScene scene({.world = {.scenesDirectory = scenes, .consoleLog = false}});
    auto& fader = scene.world.scene().createObject("Fader").addComponent<platform::CameraFader>();
    // Set to a value of the test's own so that the alpha below shows whose duration is used: 0.25
    // / 2 = 0.125 after one frame.
    fader.fadeDuration = 2.0f;
    scene.cart->CameraFade = &fader;
    scene.world.input().next().setKey(engine::Key::Escape, true);
    scene.step();
    engine::LogCapture log(scene.world.log());
    scene.world.input().next().setKey(engine::Key::Escape, false);
    scene.step();  // no MainMenu here: the load fails and the scene stays
    EXPECT_EQ(log.texts(engine::LogLevel::Error).size(), 1u);
    // The failed load is what makes this visible: the scene and its fader survive, so the fade can
    // be followed into the next frame.
    EXPECT_TRUE(fader.isFading());
    scene.step();
    EXPECT_NEAR(fader.alpha(), 0.125f, 1e-6f);  // a 0.25 s frame of a 2 s fade
}

TEST(ShoppingCartScene, ReportsEachMissingRequirementOnceNamingTheCart) {
    engine::World world{{.consoleLog = false}};
    // Attached before the cart exists, so no report can be missed whether it is made on creation
    // or in the first frame.
    engine::LogCapture log(world.log());
    world.scene().createObject("Player").setTag("Player");
    world.scene().createObject("Cart").addComponent<shoppingCart>();
    world.step(kFrame);
    // The second frame would repeat the messages if the cart did not remember having reported
    // them. Comparing the whole list also fixes their number and order.
    world.step(kFrame);
    EXPECT_EQ(log.texts(engine::LogLevel::Error),
              (std::vector<std::string>{
                  R"(shoppingCart on "Cart": the object tagged "Player" has no CharacterController)",
                  R"(shoppingCart on "Cart": the cart's object has no AudioSource)",
                  R"(shoppingCart on "Cart": dest is not set)",
                  R"(shoppingCart on "Cart": capacity is not set or has no collider)",
                  R"(shoppingCart on "Cart": CartOK is not set)",
              }));
}

TEST(ShoppingCartScene, ADroppedSampleWithoutAMainCameraIsReportedOnce) {
    CartScene scene;
    // Removed immediately because no frame runs before the samples are logged; a deferred removal
    // would leave the camera in place for them.
    scene.world.scene().destroyImmediate(*scene.world.scene().find("Camera"));
    engine::LogCapture log(scene.world.log());
    scene.cart->LogPosition({0.5f, 0.5f, 0.0f});
    scene.cart->LogPosition({0.5f, 0.5f, 0.0f});
    EXPECT_TRUE(scene.cart->samples().empty());
    EXPECT_EQ(log.texts(engine::LogLevel::Error),
              std::vector<std::string>{R"(shoppingCart on "Cart": no main camera, samples are dropped)"});
}

TEST(ShoppingCartScene, ASceneFileSetsEveryDesignerFieldByNameAndTheTypeOffersThePanelOperations) {
    engine::World world{{.consoleLog = false}};
    // The scene text names its components by type, so the types have to be registered before it is
    // loaded.
    store::registerStoreTypes(world.types());
    platform::registerPlayerTypes(world.types());
    const auto result = engine::loadSceneText(world, R"({"objects": [
        {"name": "Marker"}, {"name": "Label", "components": [{"type": "TextLabel"}]},
        {"name": "Fader", "components": [{"type": "CameraFader"}]},
        {"name": "Cart", "components": [{"type": "shoppingCart",
            "totalprice": 0, "total": 0, "isLineal": false, "dest": "Marker", "capacity": "Marker",
            "incX": 0.2, "incY": 0.3, "incZ": 0.4, "incCashX": 0.1, "incCashZ": 0.1, "isBuying": false,
            "TextNArt": "Label", "TextPrecio": "Label", "TextCashNArt": "Label", "TextCashPrecio": "Label",
            "CashOut": "Marker", "destCashOut": "Marker", "Lineal": "Marker",
            "Item1": "Marker", "Item2": "Marker", "Item3": "Marker", "Item4": "Marker", "Item5": "Marker",
            "Item6": "Marker", "antPag": "Marker", "sigPag": "Marker", "showing": false, "pointRadius": 20,
            "HeatmapPlane": "Marker", "Plane": "Marker", "ColliderObj": "Marker", "CartOK": "Marker",
            "CartInfo": "Marker", "AudioCaja": null, "AudioSelect": null, "AudioEliminar": null,
            "ProgBar": "Marker", "CashTeleport": "Marker", "timeLapse": 0.25, "CameraFade": "Fader",
            "TeleportButton": "Marker", "Cash": "Marker"}]}]})",
                                              "cart.json");
    ASSERT_TRUE(result.scene) << result.error;
    const auto* cart = result.scene->find("Cart")->getComponent<shoppingCart>();
    EXPECT_EQ(cart->incZ, 0.4f);
    EXPECT_EQ(cart->timeLapse, 0.25f);
    EXPECT_EQ(cart->pointRadius, 20);
    // The JSON names only the object "Fader"; a set reference means the loader found the
    // CameraFader component on it.
    EXPECT_TRUE(cart->CameraFade);
    const engine::TypeInfo* type = world.types().find("shoppingCart");
    for (const char* name : {"ShowInfo", "HideInfo", "SigPagInfo", "AntPagInfo"})
        EXPECT_TRUE(type->operation(name)) << name;
}

TEST(ShoppingCartScene, ACartThatGoesTakesItsItemsAndItsFirstSlotMarkerWithIt) {
    CartScene scene({.storeMode = true});
    scene.fill(2);
    const std::vector<engine::Ref<engine::SceneObject>> items = scene.cart->items();
    // The cart places a clone of dest beneath its own object to mark the first slot. The assertion
    // that follows matters, because a marker that never existed would also pass the check at the
    // end.
    const engine::Ref<engine::SceneObject> marker = scene.world.scene().find("Cart/dest(Clone)");
    ASSERT_TRUE(marker);
    // Only the component is destroyed, not its object, so the items and the marker do not go
    // merely because a parent went: the cart has to remove them itself. The object named "Cart"
    // must remain.
    scene.world.scene().destroy(*scene.cart);
    scene.step();
    EXPECT_FALSE(items[0]);
    EXPECT_FALSE(items[1]);
    EXPECT_FALSE(marker);
    EXPECT_TRUE(scene.world.scene().find("Cart"));
}
