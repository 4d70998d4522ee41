// The mix on the world's clock: the device gives way to it while a capture frame rate is set, and a system
// made to follow the clock always mixes exactly the blocks the frames' clock time covers.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/audio/AudioTestWorld.h"

using namespace audiotest;

namespace {

// Sets the capture frame rate from inside a frame, where the capture component sets it.
struct RateSetter : Component {
    int rate = -1;  // -1: leaves it
    void frame() override {
        // Zero passes this test and clears the capture rate. Going back to -1 makes each request
        // last for one frame, so later frames leave the clock alone.
        if (rate >= 0) time().setCaptureFramerate(rate);
        rate = -1;
    }
};

constexpr size_t kFramesAt30 = 1470;  // sample frames in 1/30 s at 44100 Hz

// The order matters: step() moves the clock on, and frameEnded() then mixes what that frame's time
// has made due.
void frame(World& world, AudioSystem& audio, double seconds) {
    world.step(seconds);
    audio.frameEnded();
}

TEST(ClockPaceTest, TheDeviceGivesWayToTheClockWhileACaptureFrameRateIsSet) {
    AudioTestWorld t;
    SceneObject& ear = t.listener();
    const BlockRecorder& mixed = ear.addComponent<BlockRecorder>();
    RateSetter& setter = ear.addComponent<RateSetter>();
    frame(t.world, t.audio, 0.02);
    EXPECT_FALSE(t.audio.followingClock());
    // One pumped block is 1024 sample frames of two channels, 2048 floats.
    ASSERT_EQ(t.device.pump().size(), 2048u);

    setter.rate = 30;
    frame(t.world, t.audio, 0.5);
    EXPECT_TRUE(t.audio.followingClock());
    EXPECT_EQ(mixed.blocks.size(), 1u) << "the frame that set the rate ran on real time, which the device covered";
    EXPECT_TRUE(t.device.pump().empty()) << "the device is closed meanwhile";

    for (int i = 0; i < 90; ++i) frame(t.world, t.audio, 0.5);
    // The one block subtracted is the device's, from before the switch. Ninety frames owe 90 *
    // 1470 = 132300 sample frames, which is 129 whole blocks, with the rest carried over.
    EXPECT_EQ(mixed.blocks.size() - 1, 90 * kFramesAt30 / 1024) << "1/30 s a frame, whatever the frame took";

    setter.rate = 0;
    frame(t.world, t.audio, 0.5);
    // 91 * 1470 = 133770 sample frames make 130 whole blocks, one more than before. Had the last
    // frame counted its 0.5 s of real time, some 20 blocks more would be here.
    EXPECT_EQ(mixed.blocks.size() - 1, 91 * kFramesAt30 / 1024) << "the frame that cleared it still ran at 1/30 s";
    EXPECT_FALSE(t.audio.followingClock());
    EXPECT_EQ(t.device.openCount(), 2);
    EXPECT_EQ(t.device.pump().size(), 2048u) << "the device sets the pace again";
    EXPECT_EQ(mixed.blocks.size() - 1, 91 * kFramesAt30 / 1024 + 1);
    const std::thread::id caller = std::this_thread::get_id();
    EXPECT_NE(mixed.threads.front(), caller) << "the device's blocks are mixed on the mixer thread";
    EXPECT_NE(mixed.threads.back(), caller);
    // The first and last blocks came from the device, so they are left out of the range. All 130
    // between them must carry the caller's thread id.
    EXPECT_EQ(std::count(mixed.threads.begin() + 1, mixed.threads.end() - 1, caller), 91 * kFramesAt30 / 1024)
        << "the clock's blocks are mixed in frameEnded(), on the calling thread";
}

TEST(ClockPaceTest, AClockPacedSystemMixesTheFramesClockTimeAndCarriesWhatIsLeftOfABlock) {
    World world{{.consoleLog = false}};
    AudioSystem audio(world, AudioPace::Clock);
    SceneObject& ear = world.scene().createObject("Ear");
    ear.addComponent<AudioListener>();
    const BlockRecorder& mixed = ear.addComponent<BlockRecorder>();
    RateSetter& setter = ear.addComponent<RateSetter>();
    EXPECT_TRUE(audio.followingClock());
    EXPECT_STREQ(audio.deviceName(), "test");

    // The counts are running totals: 882 sample frames are less than a block of 1024, 1323 hold
    // one, 4410 hold four, and 48510 hold 47. A mixer that dropped the remainder after each frame
    // would never complete a block from frames of 441.
    const struct {
        const char* name;
        double frameSeconds;
        int frames;
        size_t blocks;  // mixed so far
    } steps[] = {
        {"a frame short of a block", 0.01, 2, 0},  // 882 sample frames
        {"the third completes one", 0.01, 1, 1},   // 1323
        {"ten frames", 0.01, 7, 4},                // 4410
        {"one long frame", 1.0, 1, (4410 + 44100) / 1024},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        for (int i = 0; i < step.frames; ++i) frame(world, audio, step.frameSeconds);
        EXPECT_EQ(mixed.blocks.size(), step.blocks);
    }

    setter.rate = 30;
    for (int i = 0; i < 30; ++i) frame(world, audio, 0.5);
    // The total is 113190 sample frames, or 110 whole blocks. The step before left a remainder, so
    // the sum is divided once rather than part by part.
    EXPECT_EQ(mixed.blocks.size(), (4410 + 44100 + 22050 + 29 * kFramesAt30) / 1024)
        << "the frame that set the rate ran on 0.5 s of real time; the next 29 on 1/30 s each";
}

// What a recording starting or stopping between frames needs: the sound up to the clock's present, no more.
TEST(ClockPaceTest, MixingWhatIsOwedBringsTheMixToTheClockAndWholeBlocksFollow) {
    World world{{.consoleLog = false}};
    AudioSystem audio(world, AudioPace::Clock);
    SceneObject& ear = world.scene().createObject("Ear");
    ear.addComponent<AudioListener>();
    const BlockRecorder& mixed = ear.addComponent<BlockRecorder>();
    // Blocks can differ in length once mixOwed() has run, so sample frames are counted from the
    // samples themselves, two to a frame.
    const auto framesMixed = [&] {
        size_t samples = 0;
        for (const auto& block : mixed.blocks) samples += block.size();
        return samples / 2;
    };
    for (int i = 0; i < 3; ++i) frame(world, audio, 1.0 / 30.0);
    ASSERT_EQ(framesMixed(), 4096u) << "4410 owed, mixed in whole blocks";
    audio.mixOwed();
    EXPECT_EQ(framesMixed(), 4410u);
    EXPECT_EQ(mixed.blocks.back().size(), 2u * 314u) << "the part of a block owed, at once";
    audio.mixOwed();
    // Four whole blocks and the short one make five; a second call must not add an empty block.
    EXPECT_EQ(mixed.blocks.size(), 5u) << "nothing more is owed";
    for (int i = 0; i < 3; ++i) frame(world, audio, 1.0 / 30.0);
    // The short block used up the remainder of 314, so these three frames owe 4410 afresh: four
    // whole blocks now, and 314 carried again.
    EXPECT_EQ(framesMixed(), 4410u + 4096u);
    EXPECT_EQ(mixed.blocks.back().size(), 2048u) << "whole blocks again";
}

}  // namespace
