// The SHA-256 digest of the files a study names (a long recorded visit script is tens of MiB).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "codec/Sha256.h"

namespace {

void BM_Sha256(benchmark::State& state) {
    std::vector<uint8_t> bytes(static_cast<size_t>(state.range(0)));
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 31);
    for (auto _ : state) benchmark::DoNotOptimize(codec::sha256Hex(bytes));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Sha256)->Arg(4 << 10)->Arg(16 << 20);

}  // namespace

BENCHMARK_MAIN();
