#pragma once
// The shape of the output: rate, block length and queue depth. The output is always stereo.

#include <cstddef>

namespace engine::audio {

struct AudioFormat {
    static constexpr int kChannels = 2;
    static constexpr int kMinSampleRate = 8000;
    static constexpr int kMaxSampleRate = 192000;

    int sampleRate = 44100;  // frames per second
    int blockFrames = 1024;  // frames the mixer makes at a time
    int blockCount = 4;      // blocks a device keeps queued ahead of the speakers

    size_t blockSamples() const { return static_cast<size_t>(blockFrames) * kChannels; }
    double blockSeconds() const { return static_cast<double>(blockFrames) / sampleRate; }
};

}  // namespace engine::audio
