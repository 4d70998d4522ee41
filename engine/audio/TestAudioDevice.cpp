/*
 * Hands blocks over one at a time between a test calling pump() and the mixer thread. pump()
 * raises wanted_, which lets waitForRoom() through; the thread renders and submit() raises
 * delivered_, which wakes pump() with the block. One condition variable serves both directions, so
 * every wait rechecks its own flags.
 */
#include "engine/audio/TestAudioDevice.h"

#include <utility>

namespace engine::audio {

std::vector<float> TestAudioDevice::pump() {
    std::lock_guard one(pumps_);
    std::unique_lock lock(mutex_);
    if (!open_) return {};
    const uint64_t session = session_;
    wanted_ = true;
    delivered_ = false;
    changed_.notify_all();
    // Closing the device also ends the wait. The session number shows this even if the device is
    // open again by the time this thread wakes.
    changed_.wait(lock, [&] { return delivered_ || session_ != session; });
    wanted_ = false;
    if (!std::exchange(delivered_, false)) return {};
    return std::exchange(block_, {});
}

AudioFormat TestAudioDevice::format() const {
    std::lock_guard lock(mutex_);
    return format_;
}

int TestAudioDevice::openCount() const {
    std::lock_guard lock(mutex_);
    return openCount_;
}

std::string TestAudioDevice::open(const AudioFormat& format) {
    std::lock_guard lock(mutex_);
    format_ = format;
    ++openCount_;
    open_ = true;
    return {};
}

void TestAudioDevice::close() {
    std::lock_guard lock(mutex_);
    open_ = false;
    ++session_;
    wanted_ = false;
    changed_.notify_all();
}

bool TestAudioDevice::waitForRoom(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    // Without the delivered_ test the mixer could render a second block before pump() has taken
    // the first, and overwrite it.
    return changed_.wait(lock, stop, [&] { return wanted_ && !delivered_; });
}

void TestAudioDevice::submit(std::span<const float> stereoBlock) {
    std::lock_guard lock(mutex_);
    block_.assign(stereoBlock.begin(), stereoBlock.end());
    delivered_ = true;
    changed_.notify_all();
}

}  // namespace engine::audio
