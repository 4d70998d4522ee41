// The heatmap of a visit's worth of points at full HD with the default radius: Aisle's build (stamp kept
// per radius, buffers reused, row bands over the shared thread pool, and the same on the calling thread
// alone) beside an ordinary careful single-threaded stamp version, and the literal algorithm once.
//
//   aisle_heatmap_bench [POINTS] [benchmark options]
//
// POINTS is a point file (StringUtility.h) of heatmap pixel coordinates; without one, 10,000 points are
// scattered over the picture and a little beyond its edges. Before timing, the program checks that
// Aisle's pixels equal the careful version's and says so.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "bench/heatmap_careful.h"
#include "bench/heatmap_reference.h"
#include "heatmap/HeatmapBuilder.h"
#include "heatmap/StringUtility.h"
#include "util/ThreadPool.h"

namespace {

constexpr engine::render::PixelSize kSize{1920, 1080};
constexpr int kRadius = 40;
constexpr int kPoints = 10000;

std::vector<engine::Vec3>& points() {
    static std::vector<engine::Vec3> list;
    return list;
}

std::vector<engine::Vec3> randomPoints() {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-50.0f, 1970.0f);
    std::uniform_real_distribution<float> y(-50.0f, 1130.0f);
    std::vector<engine::Vec3> list;
    for (int i = 0; i < kPoints; ++i) list.emplace_back(x(random), y(random), 0.0f);
    return list;
}

// The file's points, without the empty piece the reader adds after the final line feed.
bool readPoints(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    const std::string whole = text.str();
    points() = heatmap::StringUtility::Vector3ArrayWithFile(whole);
    if (!whole.empty() && whole.back() == '\n') points().pop_back();
    return true;
}

void BM_HeatmapAisle(benchmark::State& state) {
    heatmap::HeatmapBuilder builder;
    for (auto _ : state) benchmark::DoNotOptimize(builder.build(points(), kSize, kRadius).pixels.data());
    state.counters["threads"] = util::ThreadPool::shared().threads();
}
BENCHMARK(BM_HeatmapAisle)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HeatmapAisleCallingThreadOnly(benchmark::State& state) {
    util::ThreadPool none(0);
    heatmap::HeatmapBuilder builder(none);
    for (auto _ : state) benchmark::DoNotOptimize(builder.build(points(), kSize, kRadius).pixels.data());
}
BENCHMARK(BM_HeatmapAisleCallingThreadOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HeatmapCarefulReference(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(heatmap::careful::createHeatmap(points(), kSize, kRadius));
}
BENCHMARK(BM_HeatmapCarefulReference)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HeatmapLiteral(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(heatmap::reference::createHeatmap(points(), kSize, kRadius));
}
BENCHMARK(BM_HeatmapLiteral)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [POINTS] [benchmark options]\n", argv[0]);
        return 2;
    }
    if (argc == 2 && !readPoints(argv[1])) {
        std::fprintf(stderr, "%s: the point file cannot be read\n", argv[1]);
        return 1;
    }
    if (argc == 1) points() = randomPoints();
    heatmap::HeatmapBuilder builder;
    const bool same = builder.build(points(), kSize, kRadius).pixels ==
                      heatmap::careful::createHeatmap(points(), kSize, kRadius).pixels;
    std::printf("%zu points, %dx%d, radius %d; Aisle's pixels %s the careful version's\n", points().size(), kSize.width,
                kSize.height, kRadius, same ? "equal" : "DIFFER FROM");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return same ? 0 : 1;
}
