// The heatmap of a visit's worth of points at full HD with the default radius: the build that works
// out the stamp once per radius against the literal one that samples every ring of every point.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/heatmap_reference.h"
#include "heatmap/HeatmapImage.h"

namespace {

constexpr engine::render::PixelSize kSize{1920, 1080};
constexpr int kRadius = 40;
constexpr int kPoints = 10000;

std::vector<engine::Vec3> randomPoints() {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-50.0f, 1970.0f);
    std::uniform_real_distribution<float> y(-50.0f, 1130.0f);
    std::vector<engine::Vec3> points;
    for (int i = 0; i < kPoints; ++i) points.emplace_back(x(random), y(random), 0.0f);
    return points;
}

void BM_HeatmapStampOncePerRadius(benchmark::State& state) {
    const std::vector<engine::Vec3> points = randomPoints();
    for (auto _ : state) benchmark::DoNotOptimize(heatmap::heatmapImage(points, kSize, kRadius));
}
BENCHMARK(BM_HeatmapStampOncePerRadius)->Unit(benchmark::kMillisecond);

void BM_HeatmapLiteral(benchmark::State& state) {
    const std::vector<engine::Vec3> points = randomPoints();
    for (auto _ : state) benchmark::DoNotOptimize(heatmap::reference::createHeatmap(points, kSize, kRadius));
}
BENCHMARK(BM_HeatmapLiteral)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
