#pragma once
// An output that plays nothing: it takes blocks at the pace real speakers would, on a clock, so the
// mix and its filter steps run as they would with sound. Used when no sound device can be opened.

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "engine/audio/AudioDevice.h"

namespace engine::audio {

class NullAudioDevice final : public AudioDevice {
public:
    const char* name() const override { return "null"; }
    std::string open(const AudioFormat& format) override;
    void close() override {}
    bool waitForRoom(std::stop_token stop) override;  // until the next block is due
    void submit(std::span<const float>) override {}

private:
    using Clock = std::chrono::steady_clock;

    Clock::duration blockTime_{};
    Clock::duration queueTime_{};
    Clock::time_point due_{};
    std::mutex mutex_;
    std::condition_variable_any wake_;  // woken only by a stop request
};

}  // namespace engine::audio
