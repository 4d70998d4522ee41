#pragma once
// The audio of a headless visit, mixed in step with the frames: the mixer thread mixes only when
// asked here, between frames, so which block a sound starts or ends in never depends on the thread
// and two runs of a visit hear, and report, the same.

#include <optional>

#include "engine/audio/AudioSystem.h"

namespace engine {
class World;
}

namespace engine::audio {
class TestAudioDevice;
}

namespace session {

class LockstepAudio {
public:
    explicit LockstepAudio(engine::World& world);  // the world's audio system, on a pumped device
    void advance(double frameSeconds);             // mixes the blocks a frame of this length covers

private:
    engine::audio::TestAudioDevice* device_ = nullptr;  // owned by the system
    std::optional<engine::audio::AudioSystem> system_;
    double owed_ = 0.0;  // sample frames the frames covered, not yet mixed
};

}  // namespace session
