#pragma once
// An output that is driven from outside, by tests: each pump() has the mixer thread mix exactly one block
// and returns its samples. Nothing is mixed between pumps, so a test decides when every block happens.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine::audio {

class TestAudioDevice final : public AudioDevice {
public:
    // Any thread but the mixer's. Blocks until the block is mixed; empty when the device is closed
    // or is reopened meanwhile (a sample-rate change).
    std::vector<float> pump();
    AudioFormat format() const;  // as last opened
    int openCount() const;       // opens so far: 1, plus one per reopen

    const char* name() const override { return "test"; }
    std::string open(const AudioFormat& format) override;
    void close() override;
    bool waitForRoom(std::stop_token stop) override;           // until a pump asks
    void submit(std::span<const float> stereoBlock) override;  // hands the block to the pump

private:
    std::mutex pumps_;  // one pump at a time
    mutable std::mutex mutex_;
    std::condition_variable_any changed_;
    AudioFormat format_;  // the rest under mutex_
    int openCount_ = 0;
    bool open_ = false;
    uint64_t session_ = 0;  // counts closes, so a pump sees a reopen
    bool wanted_ = false;
    bool delivered_ = false;
    std::vector<float> block_;
};

}  // namespace engine::audio
