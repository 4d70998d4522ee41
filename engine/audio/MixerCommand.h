#pragma once
// What the main thread asks of the mixer. Commands wait in the mixer's queue and take effect at the
// start of the next block, in the order they were posted.

#include <atomic>
#include <cstdint>
#include <memory>
#include <variant>

#include "engine/audio/AudioClip.h"

namespace engine::audio {

// Shared by a source on the main thread and its voice on the audio thread: the only thing the audio
// thread writes back. Plays are numbered from 1 by the source; a play ends at most once.
struct VoiceState {
    std::atomic<uint64_t> endedPlay{0};  // the latest play that reached its end (or lost its mixer)
};

struct PlayCommand {  // starts the clip from its first frame, replacing the source's running play
    std::shared_ptr<VoiceState> state;
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
    uint64_t play = 0;
};

struct StopCommand {  // silences the source's play
    std::shared_ptr<VoiceState> state;
};

struct SetVoiceCommand {  // new settings for the source's running play
    std::shared_ptr<VoiceState> state;
    float volume = 1.0f;
    bool loop = false;
};

using MixerCommand = std::variant<PlayCommand, StopCommand, SetVoiceCommand>;

// A designer's volume as the mixer takes it: within [0, 1], and 0 for NaN.
inline float unitVolume(float volume) { return volume > 0.0f ? (volume < 1.0f ? volume : 1.0f) : 0.0f; }

}  // namespace engine::audio
