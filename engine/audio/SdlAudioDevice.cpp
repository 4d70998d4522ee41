#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

namespace engine::audio {

std::string SdlAudioDevice::open(const AudioFormat& format) {
    close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
    SDL_AudioSpec wanted{};
    wanted.freq = format.sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = AudioFormat::kChannels;
    wanted.samples = static_cast<Uint16>(format.blockFrames);
    // No changes allowed: SDL converts to what the card takes, so blocks keep the mixer's format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return reason;
    }
    roomAt_ =
        static_cast<uint32_t>(format.blockSamples() * sizeof(float)) * static_cast<uint32_t>(format.blockCount - 1);
    blockTime_ = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(format.blockSeconds()));
    SDL_PauseAudioDevice(device_, 0);
    return {};
}

void SdlAudioDevice::close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
}

bool SdlAudioDevice::waitForRoom(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        // A device that was unplugged takes no more; the mix goes on at real-time pace regardless.
        const bool lost = SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED;
        if (!lost && SDL_GetQueuedAudioSize(device_) <= roomAt_) return true;
        wake_.wait_for(lock, stop, lost ? blockTime_ : blockTime_ / 4, [] { return false; });
        if (lost) break;
    }
    return !stop.stop_requested();
}

void SdlAudioDevice::submit(std::span<const float> stereoBlock) {
    // A failure here means the device is gone; waitForRoom() notices that and keeps the pace.
    SDL_QueueAudio(device_, stereoBlock.data(), static_cast<Uint32>(stereoBlock.size_bytes()));
}

}  // namespace engine::audio
