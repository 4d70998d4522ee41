/*
 * Checks what the mixer makes of sources and clips: volumes, summing, stopping, restarting,
 * looping and resampling. The fixture supplies a listener with a recorder beside it. A test
 * creates sources, steps the world so that they start and their settings reach the mix, then pumps
 * blocks of interleaved stereo and compares samples with values worked out from the clip. The last
 * test has no audio system at all.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/audio/AudioTestWorld.h"

using namespace audiotest;

namespace {

constexpr size_t kFrames = 1024;  // the default block

// Member order matters: the listener is created in t's world and the recorder on the listener's
// object. The 0.8 volume scales all that is heard, so tests that compare clip values directly set
// it to 1 first.
struct MixerTest : ::testing::Test {
    AudioTestWorld t;
    SceneObject& ear = t.listener(0.8f);
    BlockRecorder& heard = ear.addComponent<BlockRecorder>();
};

}  // namespace

TEST_F(MixerTest, ToneReachesTheListenerFilterAtSourceTimesListenerVolumeOnTheMixerThread) {
    const auto tone = AudioClip::sine(441.0, 1.0, 0.5f);
    AudioSource& source = t.source(tone, 0.5f);
    t.world.step(0.02);  // start(): plays on awake
    ASSERT_TRUE(source.isPlaying());

    const std::vector<float> block = t.device.pump();
    ASSERT_EQ(heard.blocks.size(), 1u);
    EXPECT_EQ(heard.channels, 2);
    EXPECT_NE(heard.threads[0], std::this_thread::get_id());
    ASSERT_EQ(block.size(), 2 * kFrames);
    // The recorder sees the same samples as the device, so the volumes are already applied when
    // the filters run.
    EXPECT_EQ(heard.blocks[0], block);
    for (size_t i = 0; i < kFrames; ++i) {
        // The mono clip goes to both channels at a gain of 0.5 x 0.8 = 0.4.
        const float expected = tone->sample(static_cast<int64_t>(i), 0) * 0.5f * 0.8f;
        ASSERT_FLOAT_EQ(block[2 * i], expected) << "left, frame " << i;
        ASSERT_FLOAT_EQ(block[2 * i + 1], expected) << "right, frame " << i;
    }
    EXPECT_FALSE(silent(block));
}

TEST_F(MixerTest, SourcesAreSummedAndSettingsChangedWhilePlayingAreHeardAfterTheFrame) {
    AudioSource& a = t.source(constantClip(44100, 0.5f), 0.5f);
    AudioSource& b = t.source(constantClip(44100, 0.25f), 1.0f);
    t.world.step(0.02);
    // 0.5 x 0.5 from the first source and 0.25 x 1 from the second, then the listener's 0.8: 0.4.
    EXPECT_FLOAT_EQ(t.device.pump()[0], (0.25f + 0.25f) * 0.8f);

    a.volume = 2.0f;  // clamped to 1
    b.volume = 0.0f;
    ear.getComponent<AudioListener>()->volume = 0.5f;
    // Changed volumes reach the mixer with a frame, so the step must come before the pump.
    t.world.step(0.02);
    const std::vector<float> block = t.device.pump();
    // (0.5 x 1 + 0.25 x 0) x 0.5 = 0.25. First and last sample agree, so the new volumes hold for
    // the whole block with no fade.
    EXPECT_FLOAT_EQ(block.front(), 0.5f * 0.5f);
    EXPECT_FLOAT_EQ(block.back(), 0.5f * 0.5f);
}

TEST_F(MixerTest, EachWayOfSilencingASourceTakesEffectAtTheNextBlock) {
    struct Case {
        const char* name;
        std::function<void(AudioTestWorld&, AudioSource&)> silence;
    };
    const Case cases[] = {
        {"stop", [](AudioTestWorld&, AudioSource& s) { s.stop(); }},
        {"disable the source", [](AudioTestWorld&, AudioSource& s) { s.setEnabled(false); }},
        {"deactivate its object", [](AudioTestWorld&, AudioSource& s) { s.object().setActive(false); }},
        {"destroy its object", [](AudioTestWorld& w, AudioSource& s) { w.world.scene().destroyImmediate(s.object()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource& source = t.source(constantClip(44100, 0.5f));
        t.world.step(0.02);
        ASSERT_FALSE(silent(t.device.pump()));
        // One case destroys the source, after which the plain reference must not be used; the Ref
        // then tests false.
        const Ref<AudioSource> kept(source);
        c.silence(t, source);
        if (kept) {
            EXPECT_FALSE(kept->isPlaying());
        }
        // No step since the source was silenced, so the change does not wait for a frame.
        EXPECT_TRUE(silent(t.device.pump()));
        // Clears the source away so that the next case hears nothing but its own.
        if (kept) t.world.scene().destroyImmediate(kept->object());
    }
}

TEST_F(MixerTest, PlayOnAPlayingSourceRestartsItFromTheFirstFrame) {
    AudioSource& source = t.source(AudioClip::sine(300.0, 1.0, 1.0f));
    t.world.step(0.02);
    const std::vector<float> first = t.device.pump();
    const std::vector<float> second = t.device.pump();
    // Guards the last check: a 300 Hz period is 147 frames and 1024 is not a multiple of it, so
    // the blocks differ and a source that merely went on could not match the first.
    ASSERT_NE(first, second);
    source.play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(t.device.pump(), first);
}

TEST_F(MixerTest, AClipThatDoesNotLoopEndsAndStopsPlayingAfterTheBlockWithItsLastFrame) {
    // 1536 frames, one and a half blocks, so the end falls in the middle of the second block.
    AudioSource& source = t.source(constantClip(kFrames + kFrames / 2, 0.25f), 1.0f);
    ear.getComponent<AudioListener>()->volume = 1.0f;
    t.world.step(0.02);
    EXPECT_FALSE(silent(t.device.pump()));
    EXPECT_TRUE(source.isPlaying());

    const std::vector<float> last = t.device.pump();
    // True straight after the pump, without a step in between.
    EXPECT_FALSE(source.isPlaying());
    // Samples are interleaved, so frame 511 has its left sample at index 1022 and the silence
    // starts at index 1024.
    EXPECT_FLOAT_EQ(last[2 * (kFrames / 2 - 1)], 0.25f);  // the clip's last frame
    EXPECT_EQ(last[2 * (kFrames / 2)], 0.0f);             // then nothing
    EXPECT_TRUE(silent(t.device.pump()));
}

TEST_F(MixerTest, ALoopingClipWrapsToItsFirstFrameAndKeepsPlaying) {
    // Shorter than a block, so the wrap falls inside one: output frame 1000 is ramp[0] again,
    // frame 1023 is ramp[23], and the second block must go on at ramp[24].
    constexpr size_t kClipFrames = 1000;
    std::vector<float> ramp(kClipFrames);
    // All values differ, so a frame skipped or repeated at the wrap would show.
    for (size_t i = 0; i < kClipFrames; ++i) ramp[i] = static_cast<float>(i) / kClipFrames;
    AudioSource& source = t.source(clipOf(ramp));
    source.loop = true;
    ear.getComponent<AudioListener>()->volume = 1.0f;
    t.world.step(0.02);

    std::vector<float> mixed;
    for (int block = 0; block < 3; ++block) {
        const std::vector<float> samples = t.device.pump();
        // Keeps the left channel, one value per frame.
        for (size_t i = 0; i < samples.size(); i += 2) mixed.push_back(samples[i]);
    }
    EXPECT_TRUE(source.isPlaying());
    for (size_t i = 0; i < mixed.size(); ++i) ASSERT_FLOAT_EQ(mixed[i], ramp[i % kClipFrames]) << "frame " << i;
}

TEST_F(MixerTest, AClipAtHalfTheOutputRateIsInterpolatedLinearlyAndLastsTwiceAsLong) {
    constexpr size_t kClipFrames = 600;
    std::vector<float> ramp(kClipFrames);
    // Rises by 0.001 per clip frame, so by 0.0005 per output frame at twice the rate. Output frame
    // 3 lies at clip position 1.5 and should read 0.0015.
    for (size_t i = 0; i < kClipFrames; ++i) ramp[i] = 0.001f * static_cast<float>(i);
    AudioSource& source = t.source(clipOf(ramp, 22050));
    ear.getComponent<AudioListener>()->volume = 1.0f;
    t.world.step(0.02);

    std::vector<float> mixed;
    for (int block = 0; block < 2; ++block) {
        const std::vector<float> samples = t.device.pump();
        for (size_t i = 0; i < samples.size(); i += 2) mixed.push_back(samples[i]);
    }
    // 600 clip frames last 1200 output frames, which ends inside the second block.
    EXPECT_FALSE(source.isPlaying());
    // Stops after output frame 1197, clip position 598.5, the last one between two clip frames.
    // Frame 1199 would lie past the final clip frame, with no next value to interpolate towards.
    for (size_t i = 0; i + 2 < 2 * kClipFrames; ++i) ASSERT_NEAR(mixed[i], 0.0005f * static_cast<float>(i), 1e-6f) << i;
    for (size_t i = 2 * kClipFrames; i < mixed.size(); ++i) ASSERT_EQ(mixed[i], 0.0f) << i;
}

TEST_F(MixerTest, PlayWarnsWithoutAClipOrWhileDisabledAndPlaysNothing) {
    AudioSource& source = t.source(nullptr);
    t.world.step(0.02);  // no clip: nothing to play on awake, and no warning for it
    EXPECT_TRUE(t.log.texts().empty());
    source.play();
    // With a clip in place, being disabled is the one reason left for the second play() to be
    // refused.
    source.clip = constantClip(44100, 0.5f);
    source.setEnabled(false);
    source.play();
    EXPECT_EQ(t.log.texts(LogLevel::Warning), (std::vector<std::string>{
                                                  "AudioSource on \"Speaker\" has no clip to play",
                                                  "AudioSource on \"Speaker\" cannot play while disabled",
                                              }));
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(silent(t.device.pump()));
}

TEST(AudioWithoutSystem, SourcesPlayNothingAndNeverReportPlaying) {
    World world({.consoleLog = false});
    LogCapture log(world.log());
    auto& source = world.scene().createObject("Speaker").addComponent<AudioSource>();
    // The source has a clip and is enabled, so the missing system alone keeps it from playing, and
    // play() logs no warning about it.
    source.clip = constantClip(100, 0.5f);
    world.step(0.02);
    source.play();
    EXPECT_EQ(AudioSystem::of(world), nullptr);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(log.texts().empty());
}
