#include "capture/QuorAudioCapture.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

#include "capture/CaptureLogTexts.h"
#include "capture/ImageFileName.h"
#include "capture/Quor360VRCamera.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/AudioSystem.h"

namespace QuorToolKit {

void QuorAudioCapture::setUp() {
    if (engine::audio::AudioSystem* audio = engine::audio::AudioSystem::of(world())) audio->setSampleRate(outputRate);
}

void QuorAudioCapture::start() {
    controller_ = Quor360VRCamera::Instance(world());
    if (!controller_) log().error(log_texts::kNoCaptureController, &object());
}

// The sequence begins in a routine, after every frame step, so its first frame is the next one whatever the order
// of the components; by then its base name is formed and the mix follows the fixed clock.
void QuorAudioCapture::frame() {
    if (heardSequence_ || !controller_ || !controller_->capturingEveryFrame()) return;
    heardSequence_ = true;
    // The sound before the sequence's first frame is mixed before the recording starts, so its first sample is
    // that frame's first.
    if (engine::audio::AudioSystem* audio = engine::audio::AudioSystem::of(world())) audio->mixOwed();
    if (!StaysInCaptureFolder(fileName)) {
        log().error(fmt::format(log_texts::kAudioOutsideCaptureFolder, engine::quote(fileName)), &object());
        return;
    }
    if (!StartWriting(ImageFolder(controller_->saveImagePath) + "/" + controller_->GetCaptureBaseName() + fileName))
        return;
    sequenceRate_ = controller_->frameRate;
    sequenceFrames_ = 0;
}

// To the sequence's exact length: what rounding leaves over or short by a sample, and the silence of a frame whose
// sound was never mixed (a scene change, the end of the application).
void QuorAudioCapture::endSequence(WavWriter& file) {
    if (sequenceRate_ <= 0) return;
    const double frames = double(sequenceFrames_) * double(sampleRate_) / double(sequenceRate_);
    sequenceRate_ = 0;
    if (const codec::Status resized = file.resizeData(uint64_t(std::llround(frames)) * WavBytesPerFrame); !resized)
        log().error(fmt::format(log_texts::kAudioWriteFailed, resized.error().message()), &object());
}

// After every frame step, so the frame in which the capture component ends the sequence is not recorded, whichever
// of the two steps runs first.
void QuorAudioCapture::lateFrame() {
    if (recording() && trouble_.load(std::memory_order_acquire) != Trouble::None) stopForTrouble();
    const bool sequenceRuns = controller_ && controller_->capturingEveryFrame();
    if (recording() && sequenceRuns) ++sequenceFrames_;
    if (!heardSequence_ || sequenceRuns) return;
    heardSequence_ = false;
    if (!recording()) return;
    if (engine::audio::AudioSystem* audio = engine::audio::AudioSystem::of(world())) audio->mixOwed();
    WriteHeader();
}

void QuorAudioCapture::disabled() {
    if (recording()) WriteHeader();
}

void QuorAudioCapture::destroyed() {
    if (recording()) WriteHeader();
}

bool QuorAudioCapture::StartWriting(const std::string& name) {
    if (recording()) WriteHeader();
    const engine::audio::AudioSystem* audio = engine::audio::AudioSystem::of(world());
    codec::Result<WavWriter> file = WavWriter::create(name, audio ? audio->sampleRate() : outputRate, maxDataBytes);
    if (!file) {
        log().error(fmt::format(log_texts::kAudioNotCreated, file.error().message()), &object());
        return false;
    }
    recordingPath_ = file.value().path();
    sampleRate_ = audio ? audio->sampleRate() : outputRate;
    {
        const std::lock_guard lock(fileMutex_);
        fileStream.emplace(std::move(file).value());
        trouble_.store(Trouble::None, std::memory_order_relaxed);
    }
    recOutput.store(true, std::memory_order_release);
    log().info(log_texts::kAudioStarted, &object());
    return true;
}

void QuorAudioCapture::WriteHeader() {
    recOutput.store(false, std::memory_order_release);
    std::optional<WavWriter> file;
    {
        const std::lock_guard lock(fileMutex_);  // a block being written is written whole first
        file.swap(fileStream);
    }
    if (!file) return;
    endSequence(*file);
    if (const codec::Status finished = file->finish(); !finished)
        log().error(fmt::format(log_texts::kAudioHeaderFailed, finished.error().message()), &object());
    log().info(log_texts::kAudioStopped, &object());
}

void QuorAudioCapture::stopForTrouble() {
    if (trouble_.load(std::memory_order_acquire) == Trouble::SizeLimit)
        log().warning(fmt::format(log_texts::kAudioSizeLimit, recordingPath_.string()), &object());
    else
        log().error(fmt::format(log_texts::kAudioWriteFailed, troubleText_), &object());
    WriteHeader();
}

void QuorAudioCapture::audioFilter(std::span<float> samples, int channels) {
    (void)channels;  // the mix is stereo, and the file is two-channel whatever it is given
    if (recording()) ConvertAndWrite(samples);
}

void QuorAudioCapture::ConvertAndWrite(std::span<const float> dataSource) {
    const std::unique_lock lock(fileMutex_, std::try_to_lock);
    if (!lock.owns_lock() || !fileStream || trouble_.load(std::memory_order_relaxed) != Trouble::None) return;
    if (const codec::Status written = fileStream->append(dataSource); !written) {
        troubleText_ = written.error().message();
        trouble_.store(fileStream->full() ? Trouble::SizeLimit : Trouble::WriteFailed, std::memory_order_release);
    }
}

}  // namespace QuorToolKit
