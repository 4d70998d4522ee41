/*
 * Loads scenes by name through the world's scene manager and reads the order of lifecycle steps
 * from the log. The fixture writes two scenes that load and one that does not, each with a single
 * Probe that logs its object's name and the step. Tests then step the world by hand, and start a
 * capture only after any setup whose lines they want left out.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Writes "<object>.<step>" to the log for each lifecycle step it receives.
struct Probe : Component {
    void note(const char* step) { log().info(object().name() + "." + step); }
    void setUp() override { note("setUp"); }
    void start() override { note("start"); }
    void frame() override { note("frame"); }
    void destroyed() override { note("destroyed"); }
};

struct SceneManagerTest : ::testing::Test {
    // Sits one folder below a per-process folder, which is why the destructor removes the parent
    // path. Declared before world, whose options read it.
    std::filesystem::path scenes =
        std::filesystem::temp_directory_path() / ("aisle-scenes-" + std::to_string(getpid())) / "scenes";
    World world{{.scenesDirectory = scenes, .consoleLog = false}};

    SceneManagerTest() {
        world.types().add<Probe>("Probe");
        std::filesystem::create_directories(scenes);
        write("Old", R"({"objects": [{"name": "old", "components": [{"type": "Probe"}]}]})");
        write("New", R"({"objects": [{"name": "new", "components": [{"type": "Probe"}]}]})");
        // Probe is registered without fields, so "speed" is what makes this scene fail.
        write("Broken", R"({"objects": [{"name": "broken", "components": [{"type": "Probe", "speed": 1}]}]})");
    }
    ~SceneManagerTest() override { std::filesystem::remove_all(scenes.parent_path()); }

    void write(const std::string& name, std::string_view text) const {
        std::ofstream(scenes / (name + ".json")) << text;
    }
    std::string brokenMessage() const {
        return (scenes / "Broken.json").string() + R"(: broken: Probe: unknown field "speed")";
    }
};

}  // namespace

TEST_F(SceneManagerTest, LoadsASceneByNameAndWakesIt) {
    LogCapture log(world.log());
    ASSERT_TRUE(world.scenes().loadScene("Old"));
    EXPECT_EQ(world.scene().name(), "Old");
    EXPECT_EQ(world.scene().file(), scenes / "Old.json");
    // Only setUp appears, because start and frame wait for a step.
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"old.setUp"}));
}

TEST_F(SceneManagerTest, AnAsynchronousLoadReplacesTheSceneAtTheEndOfTheFrame) {
    ASSERT_TRUE(world.scenes().loadScene("Old"));
    // Uses up old's start, so the capture below sees only its frame.
    world.step(0.01);
    LogCapture log(world.log());

    SceneLoad load = world.scenes().loadSceneAsync("New");
    EXPECT_FALSE(load.isDone());
    world.step(0.01);
    // The old scene finishes its frame before it is destroyed, and the new one is set up in the
    // same step but starts in the next.
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"old.frame", "old.destroyed", "new.setUp"}));
    EXPECT_TRUE(load.isDone());
    EXPECT_TRUE(load.succeeded());
    EXPECT_EQ(world.scene().name(), "New");

    log.clear();
    world.step(0.01);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"new.start", "new.frame"}));
}

TEST_F(SceneManagerTest, AFailedLoadLogsTheLoadersLineAndKeepsTheRunningScene) {
    ASSERT_TRUE(world.scenes().loadScene("Old"));
    world.step(0.01);
    LogCapture log(world.log());

    EXPECT_FALSE(world.scenes().loadScene("Broken"));
    // The direct load has logged its error by now, and this one adds the same line during the
    // step, hence two errors below.
    SceneLoad load = world.scenes().loadSceneAsync("Broken");
    world.step(0.01);

    EXPECT_TRUE(load.isDone());
    EXPECT_FALSE(load.succeeded());
    EXPECT_EQ(load.error(), brokenMessage());
    EXPECT_EQ(log.texts(LogLevel::Error), (std::vector<std::string>{brokenMessage(), brokenMessage()}));
    EXPECT_EQ(log.texts(LogLevel::Info), (std::vector<std::string>{"old.frame"}));
    EXPECT_EQ(world.scene().name(), "Old");
}
