// The audio recorder on the listener's object, fed by the mixer thread: a second of the mix and its header, the
// header written whenever the recorder goes mid-recording, the size limit, a file that cannot be made, and
// starts and stops racing the mixer thread.

#include "capture/QuorAudioCapture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "capture/CaptureLogTexts.h"
#include "tests/FileText.h"
#include "tests/ScratchFolder.h"
#include "tests/audio/AudioTestWorld.h"
#include "tests/capture/LittleEndian.h"

namespace QuorToolKit {
namespace {

using namespace audiotest;

// The file's length agrees with both size fields of its header.
void expectValidHeader(const std::filesystem::path& file) {
    const std::string bytes = fileText(file);
    // A fatal assertion in a helper returns from the helper and not from the test that called it;
    // the reads below need all 44 bytes.
    ASSERT_GE(bytes.size(), 44u) << file;
    EXPECT_EQ(bytes.substr(0, 4), "RIFF") << file;
    // The RIFF size leaves out the first 8 bytes of the file, the data size at offset 40 the whole
    // 44-byte header.
    EXPECT_EQ(read32(bytes, 4), bytes.size() - 8) << file;
    EXPECT_EQ(read32(bytes, 40), bytes.size() - 44) << file;
}

// A world mixing in blocks of 441 frames (100 a second at 44100 Hz), a tone of 0.5 playing, and the recorder on
// the listener's object.
struct RecorderRig {
    // Members are set up in this order: the path needs the folder, the recorder needs the ear, and
    // the ear needs the world.
    ScratchFolder scratch;
    // The world asks for 22050 Hz, so the 44100 that the first test reads cannot be the rate it
    // was given.
    AudioTestWorld t{{.sampleRate = 22050, .blockFrames = 441}};
    SceneObject& ear = t.listener();
    QuorAudioCapture& recorder = ear.addComponent<QuorAudioCapture>();
    std::filesystem::path path = scratch.path() / "Shop_audio.wav";

    explicit RecorderRig(const std::string& folder) : scratch(folder) {
        // Looping keeps the tone from running out, however many blocks a test pumps.
        t.source(constantClip(441000, 0.5f)).loop = true;
        t.world.step(0.02);
    }
    void pump(int blocks) {
        // An empty block ends this loop at once, but the calling test goes on.
        for (int i = 0; i < blocks; ++i) ASSERT_FALSE(t.device.pump().empty());
    }
};

struct QuorAudioCaptureTest : ::testing::Test, RecorderRig {
    QuorAudioCaptureTest() : RecorderRig("audio-capture") {}
};

TEST_F(QuorAudioCaptureTest, OneSecondOfTheMixIs88200SamplesUnderAHeaderOfTheirSize) {
    EXPECT_EQ(t.audio.sampleRate(), 44100) << "the output rate is imposed at set-up";
    ASSERT_TRUE(recorder.StartWriting(path.string()));
    EXPECT_TRUE(recorder.recording());
    pump(100);
    // WriteHeader also ends the recording, so there is no separate stop call.
    recorder.WriteHeader();
    EXPECT_FALSE(recorder.recording());

    const std::string bytes = fileText(path);
    // 100 blocks of 441 frames are 44100 frames; at two channels of 2 bytes each that is 176400
    // bytes. The RIFF size adds the 36 header bytes after its own field: 176436.
    ASSERT_EQ(bytes.size(), 44u + 176400u);
    EXPECT_EQ(read32(bytes, 4), 176436u);
    EXPECT_EQ(read32(bytes, 24), 44100u);
    EXPECT_EQ(read32(bytes, 40), 176400u);
    // 16383 is 0x3FFF, stored low byte first, once for each channel.
    EXPECT_EQ(bytes.substr(44, 4), std::string("\xFF\x3F\xFF\x3F")) << "0.5 in both channels is 16383";
    EXPECT_EQ(t.log.texts(LogLevel::Info),
              (std::vector<std::string>{log_texts::kAudioStarted, log_texts::kAudioStopped}));
    EXPECT_EQ(t.log.texts(LogLevel::Error), std::vector<std::string>{log_texts::kNoCaptureController})
        << "without a capture component the recorder follows no sequence";
}

TEST(QuorAudioCaptureGoing, ARecordingStopsWithItsHeaderWhenTheRecorderGoes) {
    const struct {
        const char* name;
        std::function<void(RecorderRig&)> go;
    } cases[] = {
        {"destroyed", [](RecorderRig& r) { r.t.world.scene().destroyImmediate(r.recorder); }},
        {"disabled", [](RecorderRig& r) { r.recorder.setEnabled(false); }},
        {"the scene changes",
         [](RecorderRig& r) { r.t.world.replaceScene(std::make_unique<Scene>(r.t.world, "Next")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new rig, since the one before it has lost its recorder or its scene.
        RecorderRig r("audio-capture-going");
        ASSERT_TRUE(r.recorder.StartWriting(r.path.string()));
        r.pump(3);
        // From here on the recorder may be destroyed, so the checks below use just the path, the
        // device and the log.
        c.go(r);
        // A block mixed after the recorder went must add nothing: the data stays at 3 * 441 * 4 =
        // 5292 bytes.
        r.pump(1);
        expectValidHeader(r.path);
        EXPECT_EQ(fileText(r.path).size(), 44u + 3 * 441 * 4);
        EXPECT_TRUE(r.t.log.contains(log_texts::kAudioStopped));
    }
}

TEST_F(QuorAudioCaptureTest, TheSizeLimitStopsTheRecordingWithOneWarningAndAValidHeader) {
    // The limit is 5392 bytes: three blocks take 5292 and a fourth would reach 7056. That block is
    // dropped whole, not cut to fill the last 100 bytes.
    recorder.maxDataBytes = 3 * 441 * 4 + 100;
    ASSERT_TRUE(recorder.StartWriting(path.string()));
    pump(5);
    t.world.step(0.02);
    EXPECT_FALSE(recorder.recording());
    // Further blocks and another step after the stop must bring neither more data nor a second
    // warning.
    pump(2);
    t.world.step(0.02);
    expectValidHeader(path);
    EXPECT_EQ(fileText(path).size(), 44u + 3 * 441 * 4);
    EXPECT_EQ(t.log.texts(LogLevel::Warning),
              std::vector<std::string>{fmt::format(log_texts::kAudioSizeLimit, path.string())});
}

TEST_F(QuorAudioCaptureTest, AFileThatCannotBeCreatedIsOneErrorNamingThePath) {
    const std::filesystem::path missing = scratch.path() / "no such folder" / "Shop_audio.wav";
    EXPECT_FALSE(recorder.StartWriting(missing.string()));
    EXPECT_FALSE(recorder.recording());
    pump(2);
    const std::vector<std::string> errors = t.log.texts(LogLevel::Error);
    // The first error is the one about the absent capture component, which the first test also
    // sees; the file's own error follows it, and the two pumped blocks add none.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find(missing.string() + ": cannot create"), std::string::npos) << errors[1];
    EXPECT_FALSE(t.log.contains(log_texts::kAudioStarted));
}

TEST_F(QuorAudioCaptureTest, StartsAndStopsWhileTheMixerThreadWritesLeaveEveryFileWhole) {
    // If an assertion below leaves the test early, the jthread's destructor requests the stop and
    // joins, so the pumping ends before the rig is destroyed.
    std::jthread pumping([this](const std::stop_token& stop) {
        while (!stop.stop_requested()) t.device.pump();
    });
    std::vector<std::filesystem::path> files;
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(recorder.StartWriting(path.string()));
        // Each start passes the same path but must get a file of its own, so the recorder is asked
        // which one it writes.
        files.push_back(recorder.recordingPath());
        recorder.WriteHeader();
    }
    pumping.request_stop();
    pumping.join();
    for (const std::filesystem::path& file : files) {
        expectValidHeader(file);
        // A start and stop may fall between two blocks; a file with no data passes too, as 0 is a
        // multiple of 1764.
        EXPECT_EQ((fileText(file).size() - 44) % (441 * 4), 0u) << file << " holds whole blocks";
    }
    EXPECT_EQ(files.back(), NumberedPath(path, 200)) << "no recording replaced another";
}

}  // namespace
}  // namespace QuorToolKit
