/*
 * Adds a playing clip to stereo blocks, holding its place in the clip as a fractional frame number
 * that carries over from one block to the next.
 */
#include "engine/audio/Voice.h"

#include <cmath>

namespace engine::audio {

Voice::Voice(PlayCommand command)
    : state_(std::move(command.state)),
      clip_(std::move(command.clip)),
      volume_(command.volume),
      loop_(command.loop),
      play_(command.play) {}

void Voice::set(const SetVoiceCommand& command) {
    volume_ = command.volume;
    loop_ = command.loop;
}

float Voice::frameAt(int64_t frame, int64_t next, float blend, int channel) const {
    const int from = clip_->channels() == 1 ? 0 : channel;
    const float a = clip_->sample(frame, from);
    return a + (clip_->sample(next, from) - a) * blend;
}

bool Voice::mixInto(std::span<float> stereoBlock, int outputRate) {
    const int64_t frames = clip_->frames();
    // A 22050 Hz clip on a 44100 Hz output gives 0.5, so successive output frames read positions
    // 0, 0.5, 1 and so on.
    const double step = static_cast<double>(clip_->sampleRate()) / outputRate;
    for (size_t i = 0; i + 1 < stereoBlock.size(); i += 2) {
        if (position_ >= static_cast<double>(frames)) {
            if (!loop_ || frames == 0) return false;
            // Keeps the overshoot, so 100.25 in a 100-frame loop resumes at 0.25; fmod also covers
            // a step longer than the clip.
            position_ = std::fmod(position_, static_cast<double>(frames));
        }
        const auto frame = static_cast<int64_t>(position_);
        const auto blend = static_cast<float>(position_ - static_cast<double>(frame));
        const int64_t next = frame + 1 < frames ? frame + 1 : (loop_ ? 0 : frame);
        stereoBlock[i] += volume_ * frameAt(frame, next, blend, 0);
        stereoBlock[i + 1] += volume_ * frameAt(frame, next, blend, 1);
        position_ += step;
    }
    // Reports the end in the block that reaches it, not one block later.
    return loop_ || position_ < static_cast<double>(frames);
}

}  // namespace engine::audio
