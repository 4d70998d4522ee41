#pragma once
// The sound card through SDL2's audio subsystem (no window needed): blocks are queued on the SDL
// device, which plays them on its own thread; the mixer keeps blockCount blocks queued.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "engine/audio/AudioDevice.h"

namespace engine::audio {

class SdlAudioDevice final : public AudioDevice {
public:
    SdlAudioDevice() = default;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
    ~SdlAudioDevice() override { close(); }

    const char* name() const override { return "SDL2"; }
    std::string open(const AudioFormat& format) override;  // initialises SDL audio for the device
    void close() override;
    bool waitForRoom(std::stop_token stop) override;  // polls the queue a few times a block
    void submit(std::span<const float> stereoBlock) override;

private:
    uint32_t device_ = 0;  // SDL_AudioDeviceID; 0 while closed
    uint32_t roomAt_ = 0;  // queued bytes at which a block is wanted
    std::chrono::steady_clock::duration blockTime_{};
    std::mutex mutex_;
    std::condition_variable_any wake_;  // woken only by a stop request
};

}  // namespace engine::audio
