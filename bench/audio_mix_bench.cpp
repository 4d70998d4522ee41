// Mixing one default block (1024 stereo frames): the mixer thread's work per block, which must stay
// far below the block's 23 ms of sound.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/Mixer.h"

using namespace engine::audio;

namespace {

// Looping voices of a stereo clip recorded at 22050 Hz, so every frame is resampled.
void BM_MixBlock(benchmark::State& state) {
    const AudioFormat format;
    Mixer mixer(format.sampleRate);
    std::vector<float> samples(2 * 22050);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(i % 200) / 200.0f - 0.5f;
    const auto clip = std::make_shared<const AudioClip>(std::move(samples), 2, 22050);
    for (int64_t v = 0; v < state.range(0); ++v)
        mixer.post(PlayCommand{std::make_shared<VoiceState>(), clip, 0.5f, true, 1});
    mixer.setListener({});
    std::vector<float> block(format.blockSamples());
    for (auto _ : state) {
        mixer.render(block);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * format.blockFrames);
}

}  // namespace

BENCHMARK(BM_MixBlock)->Arg(1)->Arg(16)->Arg(64);
BENCHMARK_MAIN();
