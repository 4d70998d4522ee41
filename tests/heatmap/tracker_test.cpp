/*
 * Steps a world frame by frame to check when a tracker samples its object's position and when it
 * writes the samples to its file. Samples gather in the tracker's list as frames pass, and
 * disabling the tracker or its object writes the whole list. The list is not emptied by a write,
 * so a later disable repeats the earlier samples and can make up for a failed write.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "heatmap/Tracker.h"
#include "tests/FileText.h"
#include "tests/ScratchFolder.h"

using heatmap::Tracker;

namespace {

// Members are built in this order and depend on it: the file path needs the scratch folder, the
// player needs the world, and addTracker() needs both the player and the path.
struct TrackerTest : ::testing::Test {
    ScratchFolder scratch{"tracker"};
    std::filesystem::path file = scratch.path() / "PlayerPoints.txt";
    engine::World world{{.consoleLog = false}};
    engine::SceneObject& player = world.scene().createObject("Player");
    Tracker& tracker = addTracker();

    Tracker& addTracker() {
        Tracker& t = player.addComponent<Tracker>();
        t.HeatmapTextAssetPath = file.string();
        return t;
    }

    // Uses the value of file at the time of the call, so a test can point it elsewhere before
    // reading.
    std::string written() const { return fileText(file); }
};

// In the first row the frames end at 0.3, 0.6, 0.9 and 1.2 s, so the first full second is noticed
// in frame 4. Counting then restarts from zero, which puts the samples in frames 4, 8 and 12 of
// 13.
constexpr struct {
    const char* name;
    float logsPerSecond;
    double frameSeconds;
    int frames;
    size_t samples;
} kCadences[] = {
    {"one a second with 0.3 s frames", 1.0f, 0.3, 13, 3},
    {"zero never samples", 0.0f, 0.3, 20, 0},
    {"negative samples every frame", -1.0f, 0.3, 5, 5},
    {"paused time samples nothing", 1.0f, 0.0, 20, 0},
};

}  // namespace

TEST_F(TrackerTest, SamplesAtTheFirstFrameAfterEachFullIntervalDroppingTheOvershoot) {
    std::vector<double> sampledAt;
    for (int frame = 1; frame <= 13; ++frame) {
        // The x coordinate is the frame number, so a sample tells which frame took it.
        player.transform().setPosition({static_cast<float>(frame), 0, 0});
        const size_t before = tracker.points.size();
        world.step(0.3);
        if (tracker.points.size() > before) sampledAt.push_back(world.time().time());
    }
    ASSERT_EQ(sampledAt.size(), 3u);
    // Dropping the overshoot of 0.2 s spaces the samples 1.2 s apart. Carrying it over would put
    // the second one at 2.1 s.
    EXPECT_NEAR(sampledAt[0], 1.2, 1e-9);
    EXPECT_NEAR(sampledAt[1], 2.4, 1e-9);
    EXPECT_NEAR(sampledAt[2], 3.6, 1e-9);
    EXPECT_EQ(tracker.points[0], engine::Vec3(4, 0, 0)) << "the object's position in the sampling frame";
}

TEST_F(TrackerTest, Cadences) {
    for (const auto& c : kCadences) {
        engine::SceneObject& object = world.scene().createObject(c.name);
        Tracker& t = object.addComponent<Tracker>();
        t.logsPerSecond = c.logsPerSecond;
        t.HeatmapTextAssetPath = file.string();
        for (int i = 0; i < c.frames; ++i) world.step(c.frameSeconds);
        EXPECT_EQ(t.points.size(), c.samples) << c.name;
        // Removes this row's tracker so it does not run on through the frames of the next rows.
        world.scene().destroyImmediate(object);
    }
}

TEST_F(TrackerTest, EveryDisableWritesAllSamplesSoFar) {
    player.transform().setPosition({1, 2, 3});
    for (int i = 0; i < 4; ++i) world.step(0.3);
    tracker.setEnabled(false);
    EXPECT_EQ(written(), "(1.0, 2.0, 3.0)\n");
    tracker.setEnabled(true);
    player.transform().setPosition({-4, 5.55f, 6});
    // Four frames of 0.3 s bring exactly one more sample. The write that follows holds both
    // samples, since the list survived the first write.
    for (int i = 0; i < 4; ++i) world.step(0.3);
    player.setActive(false);
    EXPECT_EQ(written(), "(1.0, 2.0, 3.0)\n(-4.0, 5.6, 6.0)\n");
}

TEST_F(TrackerTest, AFileThatCannotBeWrittenIsOneErrorAndTheSamplesStay) {
    engine::LogCapture log(world.log());
    const std::filesystem::path folder = scratch.path() / "later";
    std::ofstream(folder) << "a file where the folder should be";
    tracker.HeatmapTextAssetPath = (folder / "points.txt").string();
    // Adds a sample directly, without a frame or an interval passing.
    tracker.LogPosition({7, 8, 9});
    tracker.setEnabled(false);
    ASSERT_EQ(log.texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_NE(log.texts(engine::LogLevel::Error)[0].find(tracker.HeatmapTextAssetPath), std::string::npos)
        << log.texts(engine::LogLevel::Error)[0];
    EXPECT_EQ(tracker.points.size(), 1u);

    // With the blocking file gone, the next write can create the folder of that name.
    std::filesystem::remove(folder);
    tracker.setEnabled(true);
    // No frame runs in between, so the point written here is the one kept from the failed attempt.
    tracker.setEnabled(false);
    file = folder / "points.txt";
    EXPECT_EQ(written(), "(7.0, 8.0, 9.0)\n") << "the next disable tries again";
    EXPECT_EQ(log.texts(engine::LogLevel::Error).size(), 1u);
}
