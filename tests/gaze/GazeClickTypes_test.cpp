/*
 * Loads a small scene from JSON text and checks that a GazeClick component gets its settings from
 * it and can set off an operation bound in the scene. The fixture registers the component types
 * first, because the loader must know each type named in the text. A test then passes in its own
 * GazeClick object, expects an empty string from loading, and either reads the component's fields
 * or steps the world and looks at the journal.
 */
#include "gaze/GazeClickTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/render/RenderTypes.h"
#include "gaze/GazeClick.h"
#include "platform/GazeTypes.h"
#include "tests/LoadScene.h"

namespace {

using gaze::GazeClick;

// A product whose trigger the scene binds to its click, as a gaze target does.
struct Product : engine::Component {
    // Null after loading, and used without a check, so a test must set it before the first step
    // that could trigger a click.
    std::vector<std::string>* journal = nullptr;
    void OnGazeTrigger() { journal->push_back(object().name() + ".OnGazeTrigger"); }
};

struct GazeClickSceneFile : ::testing::Test {
    // Declared before the world so that it is destroyed after it, as the product keeps a plain
    // pointer to it.
    std::vector<std::string> journal;
    engine::World world{{.consoleLog = false}};

    GazeClickSceneFile() {
        engine::render::registerRenderTypes(world.types());
        platform::registerGazeTypes(world.types());
        gaze::registerGazeClickTypes(world.types());
        // The type and operation names must match the strings in the scene text below.
        world.types().add<Product>("Product").operation("OnGazeTrigger", &Product::OnGazeTrigger);
    }
    // The camera with its reticle, the event system, the ring and a product whose model is hit.
    std::string load(const std::string& gazeClick) {
        // The argument is spliced in after a comma, so it must be one complete JSON object. The
        // collider sits on the child Model while the trigger sits on Product, so a hit on the
        // model has to reach its parent.
        const std::string text = R"({"objects": [
            {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}],
             "children": [{"name": "Reticle", "components": [{"type": "ReticlePointer"}]}]},
            {"name": "EventSystem", "components": [{"type": "PointerInputModule"}]},
            {"name": "Ring", "components": [{"type": "MeshRenderer", "shader": "ring_overlay"}, )" +
                                 gazeClick + R"(]},
            {"name": "Product", "position": [0, 0, 5], "components": [{"type": "Product"},
                {"type": "EventTrigger", "triggers": [{"event": "PointerClick",
                    "calls": [{"target": ".", "component": "Product", "operation": "OnGazeTrigger"}]}]}],
             "children": [{"name": "Model", "components": [{"type": "BoxCollider"}]}]}]})";
        return loadScene(world, text, "scenes/GazeClick.json");
    }
};

}  // namespace

TEST_F(GazeClickSceneFile, EveryDesignerFieldIsRead) {
    ASSERT_EQ(load(R"({"type": "GazeClick", "DelayBeforeRotation": 0.2, "DelayBeforeClick": 0.3,
        "RotationDuration": 2, "UseOriginalColor": false, "FillColor": [0, 1, 0, 1],
        "BackgroundColor": [0, 0, 1, 0.25], "BackgroundAlpha": 0.5, "RotationDirection": "counterclockwise",
        "RotationStart": "left", "Precision": 0.05, "InnerCircle": "_In", "OuterCircle": "_Out",
        "Distance": "_Far"})"),
              "");
    // Looked up only after the load assertion, since a failed load could leave no Ring to
    // dereference.
    const GazeClick& g = *world.scene().find("Ring")->getComponent<GazeClick>();
    EXPECT_EQ(g.DelayBeforeRotation, 0.2f);
    EXPECT_EQ(g.DelayBeforeClick, 0.3f);
    EXPECT_EQ(g.RotationDuration, 2.0f);
    EXPECT_FALSE(g.UseOriginalColor);
    EXPECT_EQ(g.FillColor, engine::Color::green());
    // The colour's own alpha of 0.25 and the separate BackgroundAlpha of 0.5 differ, so mixing
    // them up would show.
    EXPECT_EQ(g.BackgroundColor, (engine::Color{0, 0, 1, 0.25f}));
    EXPECT_EQ(g.BackgroundAlpha, 0.5f);
    EXPECT_EQ(g.RotationDirection, gaze::RotationDirection::counterclockwise);
    EXPECT_EQ(g.RotationStart, gaze::RotationStart::left);
    EXPECT_EQ(g.Precision, 0.05f);
    EXPECT_EQ(g.InnerCircle, "_In");
    EXPECT_EQ(g.OuterCircle, "_Out");
    EXPECT_EQ(g.Distance, "_Far");
}

TEST_F(GazeClickSceneFile, ASteadyGazeTriggersWhatTheSceneBindsToTheClick) {
    ASSERT_EQ(load(R"({"type": "GazeClick"})"), "");
    world.scene().find("Product")->getComponent<Product>()->journal = &journal;
    // 96 steps of 1/32 s make 3 s, exactly, since 1/32 has no rounding in binary. The single
    // journal entry also shows that a gaze that stays on the product does not click twice in that
    // time.
    for (int frame = 0; frame < 32 * 3; ++frame) world.step(1.0 / 32.0);
    EXPECT_EQ(journal, std::vector<std::string>{"Product.OnGazeTrigger"});
}
