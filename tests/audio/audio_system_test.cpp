/*
 * Checks which format the audio system opens its device with, and what a change of rate does to
 * the device and to playing sources. The tests build an AudioTestWorld and pump the test device,
 * which returns one mixed block to compare by size or by sample. Sources need a world step before
 * the pump, since that is when they play on awake.
 */
#include <gtest/gtest.h>

#include "tests/audio/AudioTestWorld.h"

using namespace audiotest;

TEST(AudioSystemTest, OutputIsStereoAt44100HzInFourQueuedBlocksOf1024Frames) {
    AudioTestWorld t;
    EXPECT_EQ(t.audio.sampleRate(), 44100);
    EXPECT_EQ(t.audio.blockFrames(), 1024);
    EXPECT_EQ(t.audio.blockCount(), 4);
    EXPECT_EQ(t.audio.channels(), 2);
    EXPECT_STREQ(t.audio.deviceName(), "test");
    EXPECT_EQ(AudioSystem::of(t.world), &t.audio);
    EXPECT_EQ(t.device.format().blockCount, 4);
    // 1024 frames of two interleaved samples.
    EXPECT_EQ(t.device.pump().size(), 2048u);
}

TEST(AudioSystemTest, ARateGivenAtTheStartOpensTheDeviceAtThatRate) {
    AudioTestWorld t({.sampleRate = 22050, .blockFrames = 256});
    EXPECT_EQ(t.device.format().sampleRate, 22050);
    EXPECT_EQ(t.device.pump().size(), 512u);
}

TEST(AudioSystemTest, ARateChangeReopensTheDeviceAndTheNextBlocksAreMixedAtIt) {
    AudioTestWorld t;
    t.listener();
    AudioSource& longTone = t.source(constantClip(44100, 0.25f));
    AudioSource& oneBlockAt48k = t.source(constantClip(1024, 0.5f, 48000));
    // Set before the step below, which would otherwise start this clip and spend its 1024 frames
    // on the 44.1 kHz block.
    oneBlockAt48k.playOnAwake = false;
    t.world.step(0.02);
    t.device.pump();

    t.audio.setSampleRate(48000);
    EXPECT_EQ(t.audio.sampleRate(), 48000);
    EXPECT_EQ(t.device.openCount(), 2);
    EXPECT_EQ(t.device.format().sampleRate, 48000);
    EXPECT_TRUE(longTone.isPlaying());  // carries on across the reopen

    oneBlockAt48k.play();
    const std::vector<float> block = t.device.pump();
    EXPECT_FALSE(oneBlockAt48k.isPlaying());  // 1024 frames at 48 kHz: exactly one block now
    // 0.25 + 0.5 up to the last sample, so neither source ran out within the block.
    EXPECT_EQ(block, std::vector<float>(2048, 0.75f));
}

TEST(AudioSystemTest, AnUnchangedRateKeepsTheDeviceAndOneOutOfRangeIsRefused) {
    AudioTestWorld t;
    t.audio.setSampleRate(44100);
    // Below the 8000 Hz minimum: the rate stays, an error is logged and the device is not
    // reopened.
    t.audio.setSampleRate(1000);
    EXPECT_EQ(t.audio.sampleRate(), 44100);
    EXPECT_EQ(t.device.openCount(), 1);
    EXPECT_EQ(t.log.texts(LogLevel::Error),
              std::vector<std::string>{
                  "Audio output rate 1000 Hz is out of range (8000 to 192000 Hz); it stays 44100 Hz"});
}
