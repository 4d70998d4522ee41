#pragma once
// A sound held in memory: interleaved float samples, mono or stereo, at the rate it was recorded.
//
// Clips are immutable once made and shared between sources (and with the audio thread) through
// std::shared_ptr<const AudioClip>. A clip whose rate differs from the output rate is resampled
// while it plays (see Voice.h).

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine::audio {

class AudioClip {
public:
    AudioClip(std::vector<float> samples, int channels, int sampleRate);  // channels 1 or 2, rate > 0

    // A mono sine tone starting at phase 0.
    static std::shared_ptr<const AudioClip> sine(double frequency, double seconds, float amplitude,
                                                 int sampleRate = 44100);
    static std::shared_ptr<const AudioClip> silence(double seconds, int sampleRate = 44100, int channels = 1);

    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    int64_t frames() const { return frames_; }  // samples per channel
    double seconds() const { return static_cast<double>(frames_) / sampleRate_; }
    std::span<const float> samples() const { return samples_; }  // interleaved
    float sample(int64_t frame, int channel) const {             // no range check
        return samples_[static_cast<size_t>(frame * channels_ + channel)];
    }

private:
    std::vector<float> samples_;
    int channels_;
    int sampleRate_;
    int64_t frames_;
};

}  // namespace engine::audio
