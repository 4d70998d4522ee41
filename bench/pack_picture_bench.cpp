// Painting a product's pictures as the store does at load, and one line of pack text drawn by the pen beside
// the literal sampling it must equal (tests/paint/CanvasReference.h). Runs from the repository root, where
// the bundled font is.

#include <benchmark/benchmark.h>

#include "engine/paint/Canvas.h"
#include "engine/paint/FontAtlas.h"
#include "engine/paint/Pen.h"
#include "store/PackPicture.h"
#include "tests/paint/CanvasReference.h"

namespace {

using engine::Color;

const engine::render::FontAtlas& font() {
    static const engine::render::FontAtlas atlas("scenes/fonts/DejaVuSans.ttf", 64);
    return atlas;
}

const store::PackText kMilk{"Dairy Hill",  "Semi-Skimmed Milk",
                            "1 L",         "Fresh pasteurised milk, 1.5% fat",
                            "1,19 €",      {0.18f, 0.55f, 0.34f, 1.0f},
                            Color::white()};

void packPicture(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(store::paintPackPicture(font(), kMilk, {144, 384}));
}
BENCHMARK(packPicture)->Unit(benchmark::kMillisecond);

void infoPicture(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(store::paintInfoPicture(font(), kMilk));
}
BENCHMARK(infoPicture)->Unit(benchmark::kMillisecond);

constexpr float kEm = 37.9f;
constexpr engine::render::PixelSize kLine{400, 60};

void penLine(benchmark::State& state) {
    for (auto _ : state) {
        engine::render::Canvas canvas(kLine, Color::white());
        engine::render::Pen(font(), kEm).draw(canvas, U"Semi-Skimmed Milk", 3.3f, 45.6f, Color::black());
        benchmark::DoNotOptimize(canvas.pixel(0, 0));
    }
}
BENCHMARK(penLine)->Unit(benchmark::kMicrosecond);

void literalPenLine(benchmark::State& state) {
    for (auto _ : state) {
        reference::Canvas canvas(kLine, Color::white(), engine::render::CanvasAlpha::Kept);
        reference::draw(canvas, font(), kEm, 3, U"Semi-Skimmed Milk", 3.3f, 45.6f, Color::black());
        benchmark::DoNotOptimize(canvas.pixels[0]);
    }
}
BENCHMARK(literalPenLine)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
