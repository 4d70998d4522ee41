// The way in and out of the studies: the menu opens a study chosen by gaze, the back key in a study
// returns to the menu, and the back key in the menu ends the application.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/render/Renderer.h"
#include "session/ComponentTypes.h"
#include "session/visit/VisitPlayer.h"
#include "session/visit/VisitScript.h"
#include "tests/render/HeadlessContext.h"

namespace {

class Menu : public HeadlessContextTest {
protected:
    engine::World world{{.scenesDirectory = "scenes", .consoleLog = false}};
    engine::render::Renderer renderer{world, context()};
    engine::LogCapture log{world.log()};

    void SetUp() override {
        HeadlessContextTest::SetUp();
        renderer.drawFrames = false;
        session::registerComponentTypes(world.types());
    }

    // Plays the script from the scene's first frame to its last, whatever scene it ends in.
    void visit(const std::string& scene, const std::string& script) {
        ASSERT_TRUE(world.scenes().loadScene(scene)) << testing::PrintToString(log.texts());
        auto player =
            std::make_unique<session::visit::VisitPlayer>(world,
                                                          session::visit::VisitScript::parse(script, scene + " visit"),
                                                          30);
        session::visit::VisitPlayer& steps = *player;
        world.input().setSource(std::move(player));
        while (!steps.finished() && !world.quitRequested()) world.step(steps.nextFrameSeconds());
    }
};

TEST_F(Menu, AFirePressOnAnEntryOpensItsStudy) {
    visit("MainMenu", "look StoreEntry\npress Fire1\nwait 1.2\n");
    EXPECT_EQ(world.scene().name(), "Store");
    EXPECT_EQ(log.texts(engine::LogLevel::Error), std::vector<std::string>{});
}

TEST_F(Menu, ASteadyGazeOnAnEntryOpensItsStudy) {
    visit("MainMenu", "wait 1\nlook ShelfEntry 4\n");
    EXPECT_EQ(world.scene().name(), "Shelf");
}

TEST_F(Menu, TheBackKeyLeavesAStudyForTheMenuAndTheMenuForGood) {
    visit("Store", "wait 0.5\nkey Escape\nwait 0.2\n");
    EXPECT_EQ(world.scene().name(), "MainMenu");
    EXPECT_FALSE(world.quitRequested());
    visit("MainMenu", "key Escape\n");
    EXPECT_TRUE(world.quitRequested());
}

}  // namespace
