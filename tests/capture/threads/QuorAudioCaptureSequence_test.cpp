// The sound track of a panorama sequence, with the capture component driven by its video key on the headless
// context and the mix on its mixer thread: exactly as long as the frames it goes with, in the window's pace and the
// headless one, named after the sequence beside its frames, and nothing when the sequence cannot start.

#include "capture/QuorAudioCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "capture/CaptureLogTexts.h"
#include "capture/Quor360VRCamera.h"
#include "engine/Input.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "platform/MaterialFile.h"
#include "tests/FileText.h"
#include "tests/ScratchFolder.h"
#include "tests/capture/LittleEndian.h"
#include "tests/render/HeadlessContext.h"

namespace QuorToolKit {
namespace {

using namespace engine;
using engine::audio::AudioPace;

constexpr size_t kBlockFrames = 1024;  // one mixer block
const std::string kBaseName = "QuorCaptureFiles//Shop_2019-03-03_14-05-09-042";

struct RigOptions {
    AudioPace pace = AudioPace::Device;  // Device: a clock-paced null device, as a window without a sound card
    bool recorderFirst = false;          // the recorder's steps run before the capture component's
};

// A room with a camera, the capture component on it, a tone of 0.25 playing, and the recorder on the listener's
// object; each frame lasts 0.1 s of real time (much more than a mixer block) and ends with the audio hearing of
// it, as the run loops do.
struct SequenceRig {
    std::filesystem::path previousFolder = std::filesystem::current_path();
    World world{{.scenesDirectory = std::filesystem::absolute("scenes"), .consoleLog = false}};
    render::Renderer renderer{world, headlessContext()};
    std::optional<audio::AudioSystem> audio;
    LogCapture logged{world.log()};
    ScriptedInput* keys = nullptr;
    FixedLocalClock* clock = nullptr;
    Quor360VRCamera* capture = nullptr;
    QuorAudioCapture* recorder = nullptr;
    std::vector<CaptureOutcome> outcomes;

    SequenceRig(const std::filesystem::path& folder, const RigOptions& options) {
        std::filesystem::current_path(folder);
        platform::registerMaterialLoader(world.resources());
        if (options.pace == AudioPace::Device)
            audio.emplace(world, std::make_unique<audio::NullAudioDevice>());
        else
            audio.emplace(world, AudioPace::Clock);
        auto fixed = std::make_unique<FixedLocalClock>(LocalDateTime{2019, 3, 3, 14, 5, 9, 42});
        clock = fixed.get();
        world.setLocalClock(std::move(fixed));
        auto input = std::make_unique<ScriptedInput>();
        keys = input.get();
        world.input().setSource(std::move(input));

        if (options.recorderFirst) addRecorder(world.scene().createObject("Ears"));
        SceneObject& camera = world.scene().createObject("Camera");
        camera.setTag("MainCamera");
        auto& view = camera.addComponent<render::Camera>();
        capture = &camera.addComponent<Quor360VRCamera>();
        capture->captureFileName = "Shop";
        capture->videoResolutionWidth = 64;
        capture->antiAliasing = AntiAliasing::_1;
        capture->targetCamera = view;
        capture->captureEnded = [this](const CaptureOutcome& outcome) { outcomes.push_back(outcome); };
        if (!options.recorderFirst) addRecorder(camera);
        auto& tone = world.scene().createObject("Speaker").addComponent<audio::AudioSource>();
        tone.clip = std::make_shared<const audio::AudioClip>(std::vector<float>(44100, 0.25f), 1, 44100);
        tone.loop = true;
    }
    ~SequenceRig() { std::filesystem::current_path(previousFolder); }

    void addRecorder(SceneObject& ears) {
        ears.addComponent<audio::AudioListener>();
        recorder = &ears.addComponent<QuorAudioCapture>();
    }

    void frame() {
        world.step(0.1);
        audio->frameEnded();
    }
    void pressVideoKey() {
        InputState state;
        state.setKey(Key::I, true);
        keys->push(state);
        frame();
    }
    // The video key, frames until the sequence has captured `frames` (or stopped itself), the key again unless it
    // did, and frames until the key is let go and every frame's save has been told.
    void runSequence(int frames) {
        const size_t told = outcomes.size() + size_t(frames);
        pressVideoKey();
        for (int i = 0; i < 10 && !capture->capturingEveryFrame(); ++i) frame();
        ASSERT_TRUE(capture->capturingEveryFrame());
        while (capture->frameNumber() < frames && capture->capturingEveryFrame()) frame();
        if (capture->capturingEveryFrame()) pressVideoKey();
        ASSERT_FALSE(capture->capturingEveryFrame());
        frame();  // the key let go, so that the next press goes down anew
        for (int i = 0; i < 1000 && outcomes.size() < told; ++i) frame();
        ASSERT_EQ(outcomes.size(), told);
    }
};

// The sample frames of a finished recording of the tone, every sample checked: the tone throughout, or silence in
// its last `silentTail` frames at most.
size_t recordedFrames(const std::filesystem::path& file, size_t silentTail = 0) {
    const std::string bytes = fileText(file);
    EXPECT_GE(bytes.size(), 44u) << file;
    if (bytes.size() < 44) return 0;
    EXPECT_EQ(read32(bytes, 40), bytes.size() - 44) << file;
    const size_t frames = (bytes.size() - 44) / 4;
    for (size_t at = 44; at + 1 < bytes.size(); at += 2) {
        const int sample = int16_t(uint16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8));
        const size_t frame = (at - 44) / 4;
        if (sample != 8191 && !(sample == 0 && frame + silentTail >= frames)) {
            ADD_FAILURE() << file << ": sample " << (at - 44) / 2 << " of " << frames * 2 << " is " << sample
                          << ", not the tone's 8191";
            break;
        }
    }
    return frames;
}

struct QuorAudioCaptureSequenceTest : HeadlessContextTest {
    ScratchFolder scratch{"audio-sequence"};
};

TEST_F(QuorAudioCaptureSequenceTest, NinetyFramesAtThirtyFramesASecondComeWithThreeSecondsOfSound) {
    // At 10 frames a second a frame is more than four blocks, so a frame too many or too few shows.
    const struct {
        const char* name;
        RigOptions options;
        int frameRate;
        int frames;
    } cases[] = {
        {"in the window's pace", {.pace = AudioPace::Device}, 30, 90},
        {"in the window's pace, the recorder's object first", {.recorderFirst = true}, 30, 90},
        {"headless, in lockstep", {.pace = AudioPace::Clock}, 30, 90},
        {"10 a second, in the window's pace", {}, 10, 30},
        {"10 a second, the recorder's object first", {.recorderFirst = true}, 10, 30},
        {"10 a second, headless", {.pace = AudioPace::Clock, .recorderFirst = true}, 10, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path folder = scratch.path() / c.name;
        std::filesystem::create_directories(folder);
        SequenceRig rig(folder, c.options);
        rig.capture->frameRate = c.frameRate;
        rig.capture->maxFramesToRecord = c.frames;
        rig.runSequence(c.frames);
        EXPECT_FALSE(rig.recorder->recording());
        EXPECT_EQ(rig.outcomes[0].filePath, kBaseName + "_000000.png");
        EXPECT_EQ(rig.recorder->recordingPath(), kBaseName + "_audio.wav") << "beside the frames, after their name";
        EXPECT_EQ(recordedFrames(folder / rig.recorder->recordingPath()), 132300u) << "three seconds exactly";
        EXPECT_EQ(rig.logged.texts(LogLevel::Error), std::vector<std::string>{});
        EXPECT_EQ(rig.logged.texts(LogLevel::Info),
                  (std::vector<std::string>{log_texts::kAudioStarted, log_texts::kAudioStopped}));
    }
}

TEST_F(QuorAudioCaptureSequenceTest, EachSequenceHasARecordingOfItsOwnNamedAfterIt) {
    SequenceRig rig(scratch.path(), {.pace = AudioPace::Clock});
    rig.runSequence(3);
    rig.runSequence(5);
    rig.clock->time = {2019, 3, 3, 14, 6, 0, 0};
    rig.runSequence(2);
    const struct {
        const char* name;
        std::filesystem::path file;
        int frames;
    } recordings[] = {
        {"the first", kBaseName + "_audio.wav", 3},
        {"the second, under the same name, replaces nothing", kBaseName + "_audio_2.wav", 5},
        {"the third, after the clock moved on", "QuorCaptureFiles//Shop_2019-03-03_14-06-00-000_audio.wav", 2},
    };
    for (const auto& r : recordings) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(recordedFrames(r.file), size_t(r.frames) * 1470u);
    }
    EXPECT_EQ(rig.recorder->recordingPath(), recordings[2].file);
    EXPECT_FALSE(std::filesystem::exists("QuorCaptureFiles/_audio.wav")) << "never named after an empty base name";
}

TEST_F(QuorAudioCaptureSequenceTest, TheVideoKeyThatCannotStartAnEveryFrameCaptureRecordsNothing) {
    SequenceRig rig(scratch.path(), {});
    rig.capture->videoResolutionWidth = 2;  // refused: the capture component keeps captureEveryFrame false
    rig.pressVideoKey();
    for (int i = 0; i < 30; ++i) rig.frame();
    EXPECT_FALSE(rig.capture->captureEveryFrame);
    EXPECT_FALSE(rig.recorder->recording());
    EXPECT_FALSE(rig.logged.contains(log_texts::kAudioStarted));
    for (const auto& entry : std::filesystem::directory_iterator("QuorCaptureFiles"))
        EXPECT_NE(entry.path().extension(), ".wav") << entry.path();
}

TEST_F(QuorAudioCaptureSequenceTest, ARunEndingMidSequenceLeavesTheRecordingWithItsHeader) {
    std::filesystem::path file;
    {
        SequenceRig rig(scratch.path(), {.pace = AudioPace::Device});
        rig.pressVideoKey();
        while (rig.capture->frameNumber() < 6) rig.frame();
        ASSERT_TRUE(rig.recorder->recording());
        file = scratch.path() / rig.recorder->recordingPath();
    }
    // The sound of the last frame mixed in whole blocks; what the clock owed when the world went is silence.
    EXPECT_EQ(recordedFrames(file, kBlockFrames - 1), 6u * 1470u);
}

}  // namespace
}  // namespace QuorToolKit
