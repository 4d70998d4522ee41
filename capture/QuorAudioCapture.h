#pragma once
// The sound track of a panorama sequence: records the final mix to a 16-bit stereo WAV file (WavWriter.h)
// while the capture component's every-frame capture runs (Quor360VRCamera.h), so the pictures get their sound.
//
// It must sit on the object the final mix passes through, the one with the scene's AudioListener. At set-up
// it sets the audio output to `outputRate`. A recording starts in the first frame of the sequence, once the
// sequence's base name is formed, and is named after it, beside the frames: the capture folder, the base name
// and `fileName`, e.g. QuorCaptureFiles//Shop_2019-03-03_14-05-09-042_audio.wav, or the first free numbered
// name (..._audio_2.wav) when that is taken; a `fileName` that would leave the capture folder (ImageFileName.h) is
// one error and no recording. It stops in the frame the sequence stops, after every frame step,
// so the sound track covers the frames of the sequence and no other: while the sequence runs the world's clock
// advances 1 / frameRate per frame and the mix follows that clock (AudioSystem.h). The part of a block the clock
// owes is mixed as the sequence starts, before the recording, and as it stops, into it (AudioSystem::mixOwed), so
// the track begins with its first frame's sound and ends with its last; it is then cut or lengthened with silence to
// exactly N x rate / frameRate samples for N frames, rounded to the nearest. The silence stands only for a frame
// whose sound was never mixed: a recording that stops with a scene change or the end of the application. A recording
// also stops, so ended and header written, when the component is disabled or goes (a scene change, the end of the
// application), and at the 4 GiB size limit. The header is kept valid as the recording goes (WavWriter.h).
//
// Threads: the blocks arrive on the audio thread (the main thread, between frames, while the mix follows the
// world's clock). The `recOutput` flag is an atomic, set once the file is open and cleared before it is
// finished; the file itself is under a lock that the main thread holds while it opens or finishes the file and
// the audio thread holds while it writes a block. The audio thread only tries that lock, so it never waits for
// the main thread: a block that meets the lock taken meets a stop under way.

#include <atomic>
#include <mutex>
#include <optional>
#include <span>
#include <string>

#include "capture/WavWriter.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace QuorToolKit {

class Quor360VRCamera;

class QuorAudioCapture : public engine::Component {
public:
    std::string fileName = "_audio.wav";  // suffix of the file's name, after the sequence's base name

    bool StartWriting(const std::string& name);  // a new file at `name` or a numbered name, recorded into; or an error
    void WriteHeader();                          // stops the recording: the header is written and the file closed
    void ConvertAndWrite(std::span<const float> dataSource);  // audio thread: the block, as 16-bit PCM, in one write

    bool recording() const { return recOutput.load(std::memory_order_acquire); }   // a file is taking the blocks
    const std::filesystem::path& recordingPath() const { return recordingPath_; }  // the latest recording's file
    uint64_t maxDataBytes = WavMaxDataBytes;  // the size limit of a recording; smaller only to test it

protected:
    void setUp() override;      // the output rate
    void start() override;      // finds the capture component
    void frame() override;      // starts a recording with the sequence
    void lateFrame() override;  // stops it with the sequence, at the size limit or when a write failed
    void audioFilter(std::span<float> samples, int channels) override;
    void disabled() override;   // stops a recording
    void destroyed() override;  // stops a recording

private:
    enum class Trouble { None, SizeLimit, WriteFailed };  // what the audio thread met, for the main thread

    void stopForTrouble();
    void endSequence(WavWriter& file);

    int outputRate = 44100;  // Hz, imposed on the audio output and written into the header
    int sampleRate_ = 0;     // of the recording, as the output had it when it started
    std::atomic<bool> recOutput{false};
    std::mutex fileMutex_;
    std::optional<WavWriter> fileStream;  // under fileMutex_
    std::atomic<Trouble> trouble_{Trouble::None};
    std::string troubleText_;  // set by the audio thread before trouble_, read after it
    std::filesystem::path recordingPath_;
    engine::Ref<Quor360VRCamera> controller_;  // found when the component starts
    bool heardSequence_ = false;               // the running sequence had its recording, or its one try
    int sequenceRate_ = 0;                     // frames a second of the recorded sequence; 0: none recorded
    int sequenceFrames_ = 0;                   // of it, heard so far
};

}  // namespace QuorToolKit
