/*
 * Steps a World with chosen frame lengths and checks the times it reports, the physics steps it
 * runs and the limits on both. A frame's length comes from the arguments to step or, when there
 * are none, from the difference between two readings of an injected clock. The last tests cover
 * the quit request and the loading of resources by plain name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "tests/ScratchFolder.h"

using namespace engine;

namespace {

class FakeClock final : public Clock {
public:
    // Keeps a reference, so a test moves the clock by assigning its own variable after the clock
    // has gone to the world.
    explicit FakeClock(double& now) : now_(now) {}
    double now() override { return now_; }

private:
    double& now_;
};

struct PhysicsCounter : Component {
    int steps = 0;
    void physicsStep() override { ++steps; }
};

}  // namespace

TEST(TimeTest, ScaledUnscaledAndRealTimeAdvanceByTheirOwnRules) {
    World world({.consoleLog = false});
    Time& time = world.time();
    world.step(0.1);
    time.setTimeScale(0.5);
    // The second argument is the real time passed. Scaled time grows by 0.2 * 0.5 to 0.2, unscaled
    // time by 0.2 to 0.3, and real time by 0.7 to 0.8.
    world.step(0.2, 0.7);
    EXPECT_DOUBLE_EQ(time.deltaTime(), 0.1);
    EXPECT_DOUBLE_EQ(time.unscaledDeltaTime(), 0.2);
    EXPECT_DOUBLE_EQ(time.time(), 0.2);
    EXPECT_DOUBLE_EQ(time.unscaledTime(), 0.3);
    EXPECT_DOUBLE_EQ(time.realtimeSinceStartup(), 0.8);
    EXPECT_EQ(time.frameCount(), 2u);
    // A negative scale is held at zero, so time can stop but not run backwards.
    time.setTimeScale(-3);
    EXPECT_DOUBLE_EQ(time.timeScale(), 0.0);
}

TEST(TimeTest, CaptureFramerateFixesTheFrameLengthWhateverTheStepSays) {
    World world({.consoleLog = false});
    world.time().setCaptureFramerate(25);
    world.time().setTimeScale(2.0);
    // At 25 frames a second a frame is 1 / 25 = 0.04 s, doubled to 0.08 by the scale. The step's
    // own 1.0 reaches only real time.
    world.step(1.0, 1.0);
    EXPECT_DOUBLE_EQ(world.time().unscaledDeltaTime(), 0.04);
    EXPECT_DOUBLE_EQ(world.time().deltaTime(), 0.08);
    EXPECT_DOUBLE_EQ(world.time().realtimeSinceStartup(), 1.0) << "real time stays real";
}

TEST(TimeTest, TimeSinceLevelLoadStartsAgainWithANewScene) {
    World world({.consoleLog = false});
    world.step(0.5);
    world.step(0.25);
    EXPECT_DOUBLE_EQ(world.time().timeSinceLevelLoad(), 0.75);
    world.replaceScene(std::make_unique<Scene>(world, "Next"));
    EXPECT_DOUBLE_EQ(world.time().timeSinceLevelLoad(), 0.0);
    world.step(0.25);
    EXPECT_DOUBLE_EQ(world.time().timeSinceLevelLoad(), 0.25);
    EXPECT_DOUBLE_EQ(world.time().time(), 1.0);
}

TEST(TimeTest, AnInjectedClockTimesFramesFromItsReadings) {
    World world({.consoleLog = false});
    double now = 100.0;
    world.setClock(std::make_unique<FakeClock>(now));
    world.step();  // the first reading only sets the origin
    now = 100.05;
    world.step();
    now = 100.15;
    world.step();
    EXPECT_NEAR(world.time().deltaTime(), 0.1, 1e-9);
    EXPECT_NEAR(world.time().time(), 0.15, 1e-9);
    EXPECT_NEAR(world.time().realtimeSinceStartup(), 0.15, 1e-9);
}

TEST(TimeTest, AFrameLastsSecondsButNoFrameTimeMakesAFrameEndless) {
    World world({.consoleLog = false});
    auto& counter = world.scene().createObject("Counter").addComponent<PhysicsCounter>();
    world.step(0.0);  // the counter starts
    world.step(5.0);
    EXPECT_DOUBLE_EQ(world.time().deltaTime(), 5.0) << "a frame of seconds is a frame of seconds";
    // Physics runs every 0.02 s, and 5.0 / 0.02 is 250.
    EXPECT_EQ(counter.steps, 250);
    counter.steps = 0;
    world.step(1e12);
    EXPECT_DOUBLE_EQ(world.time().deltaTime(), Time::kMaximumFrameTime);
    EXPECT_EQ(counter.steps, Time::kMaximumFixedStepsPerFrame);
    counter.steps = 0;
    world.time().setTimeScale(1e300);  // each frame's scaled time beyond any count of physics steps
    world.step(1.0);
    world.step(1.0);
    EXPECT_EQ(counter.steps, 2 * Time::kMaximumFixedStepsPerFrame) << "the physics schedule resumes from now";
    world.time().setTimeScale(1.0);
    // A negative or NaN length counts as a frame of zero.
    for (const double odd : {-1.0, std::numeric_limits<double>::quiet_NaN()}) {
        world.step(odd);
        EXPECT_EQ(world.time().deltaTime(), 0.0) << odd;
    }
}

TEST(TimeTest, AClockTimedStallCountsAsAThirdOfASecond) {
    World world({.consoleLog = false});
    double now = 100.0;
    world.setClock(std::make_unique<FakeClock>(now));
    world.step();
    now = 160.0;  // a minute in a dragged window
    world.step();
    // This lower limit applies to frames timed by the clock; the five seconds passed to step in
    // the test above were kept whole.
    EXPECT_DOUBLE_EQ(world.time().deltaTime(), Time::kMaximumLiveFrameTime);
    EXPECT_DOUBLE_EQ(world.time().realtimeSinceStartup(), 60.0) << "real time stays real";
}

TEST(WorldTest, QuitIsARequestTheApplicationReads) {
    World world({.consoleLog = false});
    EXPECT_FALSE(world.quitRequested());
    world.quit();
    world.step(0.1);
    EXPECT_TRUE(world.quitRequested());
}

TEST(ResourcesTest, LoadsByPlainNameOnceAndRefusesPaths) {
    const ScratchFolder folder("resources-scenes");
    const std::filesystem::path& scenes = folder.path();
    std::filesystem::create_directories(scenes / "resources");
    std::ofstream(scenes / "resources" / "UnlitMaterial.mat") << "unlit";
    // Exists and has a registered extension, so "../Outside" below is refused for its form and not
    // for a missing file.
    std::ofstream(scenes / "Outside.mat") << "outside";

    World world({.scenesDirectory = scenes, .consoleLog = false});
    int loads = 0;
    // The name is given without an extension, and no .shader file exists, so the lookup has to go
    // on to .mat.
    world.resources().registerLoader<std::string>({".shader", ".mat"}, [&loads](const std::filesystem::path& file) {
        ++loads;
        std::string text;
        std::ifstream(file) >> text;
        return std::make_shared<std::string>(text);
    });
    auto first = world.resources().load<std::string>("UnlitMaterial");
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, "unlit");
    // Comparing shared pointers compares addresses, so this is the same object and not an equal
    // copy.
    EXPECT_EQ(world.resources().load<std::string>("UnlitMaterial"), first);
    EXPECT_EQ(loads, 1);
    for (const char* name : {"Missing", "../Outside", "", "..", "resources/UnlitMaterial"})
        EXPECT_FALSE(world.resources().load<std::string>(name)) << name;
    EXPECT_FALSE(world.resources().load<int>("UnlitMaterial")) << "no loader for the type";
}
