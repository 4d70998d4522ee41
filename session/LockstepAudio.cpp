/*
 * Turns frame lengths into whole audio blocks and carries the remainder over to the next frame.
 */
#include "session/LockstepAudio.h"

#include <memory>

#include "engine/audio/TestAudioDevice.h"

namespace session {

LockstepAudio::LockstepAudio(engine::World& world) {
    auto device = std::make_unique<engine::audio::TestAudioDevice>();
    device_ = device.get();
    system_.emplace(world, std::move(device));
}

void LockstepAudio::advance(double frameSeconds) {
    const engine::audio::AudioFormat format = device_->format();
    // With 48000 Hz and blocks of 512, a frame of 1/60 s owes 800: one block is pumped and 288
    // stay owed.
    owed_ += frameSeconds * format.sampleRate;
    for (; owed_ >= format.blockFrames; owed_ -= format.blockFrames) device_->pump();
}

}  // namespace session
