/*
 * Builds immutable clips, either from given samples or as generated tones and silence. The
 * generators turn a duration into whole frames with framesIn() and pass their buffers through the
 * constructor, which checks the layout and derives the frame count.
 */
#include "engine/audio/AudioClip.h"

#include <cassert>
#include <cmath>
#include <numbers>

namespace engine::audio {
namespace {

size_t framesIn(double seconds, int sampleRate) {
    assert(seconds >= 0.0 && "engine::audio::AudioClip: a clip cannot last a negative time");
    // Rounds to the nearest frame, so a product just below a whole number does not lose one. At
    // 44100 Hz, 0.5 s gives 22050 frames and 0.00001 s gives none.
    return static_cast<size_t>(std::llround(seconds * sampleRate));
}

}  // namespace

AudioClip::AudioClip(std::vector<float> samples, int channels, int sampleRate)
    : samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate) {
    assert((channels_ == 1 || channels_ == 2) && "engine::audio::AudioClip::AudioClip(): channels must be 1 or 2");
    assert(sampleRate_ > 0 && "engine::audio::AudioClip::AudioClip(): the sample rate must be positive");
    assert(samples_.size() % static_cast<size_t>(channels_) == 0 &&
           "engine::audio::AudioClip::AudioClip(): the samples are not whole frames");
    // Six stereo samples make 3 frames.
    frames_ = static_cast<int64_t>(samples_.size() / static_cast<size_t>(channels_));
}

std::shared_ptr<const AudioClip> AudioClip::sine(double frequency, double seconds, float amplitude, int sampleRate) {
    std::vector<float> samples(framesIn(seconds, sampleRate));
    // Phase advance per sample: 441 Hz at 44100 Hz repeats every 100 samples. Multiplying it by
    // the index avoids adding up rounding errors.
    const double step = 2.0 * std::numbers::pi * frequency / sampleRate;
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = amplitude * static_cast<float>(std::sin(step * static_cast<double>(i)));
    return std::make_shared<const AudioClip>(std::move(samples), 1, sampleRate);
}

std::shared_ptr<const AudioClip> AudioClip::silence(double seconds, int sampleRate, int channels) {
    std::vector<float> samples(framesIn(seconds, sampleRate) * static_cast<size_t>(channels), 0.0f);
    return std::make_shared<const AudioClip>(std::move(samples), channels, sampleRate);
}

}  // namespace engine::audio
