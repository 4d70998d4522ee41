#include "engine/audio/NullAudioDevice.h"

#include <algorithm>

namespace engine::audio {

std::string NullAudioDevice::open(const AudioFormat& format) {
    blockTime_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(format.blockSeconds()));
    queueTime_ = blockTime_ * format.blockCount;
    // The queue starts empty: the first blockCount blocks are due at once.
    due_ = Clock::now() - queueTime_;
    return {};
}

bool NullAudioDevice::waitForRoom(std::stop_token stop) {
    // After a stall (a debugger, a suspended machine) the queue refills once rather than in a burst.
    due_ = std::max(due_ + blockTime_, Clock::now() - queueTime_);
    std::unique_lock lock(mutex_);
    wake_.wait_until(lock, stop, due_, [] { return false; });
    return !stop.stop_requested();
}

}  // namespace engine::audio
