#pragma once
// One playing clip on the audio thread, mixed into the stereo output at the output rate.
//
// A clip at another rate is resampled linearly as it plays: the voice steps through the clip by
// clipRate / outputRate frames per output frame and blends the two nearest frames. A mono clip
// goes to both channels. A clip that does not loop ends after its last frame; one that loops
// blends its last frame into its first.

#include <memory>
#include <span>

#include "engine/audio/MixerCommand.h"

namespace engine::audio {

class Voice {
public:
    explicit Voice(PlayCommand command);

    const VoiceState* state() const { return state_.get(); }
    void set(const SetVoiceCommand& command);
    bool mixInto(std::span<float> stereoBlock, int outputRate);  // adds itself; false once it has ended
    void markEnded() const { state_->endedPlay.store(play_, std::memory_order_release); }  // seen by the source

private:
    float frameAt(int64_t frame, int64_t next, float blend, int channel) const;

    std::shared_ptr<VoiceState> state_;
    std::shared_ptr<const AudioClip> clip_;
    float volume_;
    bool loop_;
    uint64_t play_;
    double position_ = 0.0;  // in clip frames
};

}  // namespace engine::audio
