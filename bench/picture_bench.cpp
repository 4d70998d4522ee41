// The picture of the bundled store: a drawn frame from the shopper's place, multisampled and lit, at
// the window's 1280x720 and at 2160x2160, the size of one eye of a headset. Each frame is waited for
// (glFinish), so the figure is the whole picture, not the queueing of it.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <utility>

#include <epoxy/gl.h>

#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Renderer.h"
#include "session/ComponentTypes.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

engine::render::GraphicsContext& context(int width, int height) {
    static std::map<std::pair<int, int>, std::unique_ptr<engine::render::GraphicsContext>> made;
    auto& entry = made[{width, height}];
    if (!entry) entry = engine::render::createGraphicsContext({.headless = true, .width = width, .height = height});
    entry->makeCurrent();
    return *entry;
}

void drawnStoreFrame(benchmark::State& state) {
    const auto width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    engine::render::GraphicsContext& gl = context(width, height);
    engine::World world{{.scenesDirectory = "scenes", .consoleLog = false}};
    session::registerComponentTypes(world.types());
    engine::render::Renderer renderer{world, gl};
    if (!world.scenes().loadScene("Store")) state.SkipWithError("the scene Store did not load");
    world.step(kFrameSeconds);
    glFinish();
    for (auto _ : state) {
        world.step(kFrameSeconds);
        glFinish();
    }
    state.counters["samples"] = renderer.screen() ? renderer.screen()->samples() : 0;
}
BENCHMARK(drawnStoreFrame)->Args({1280, 720})->Args({2160, 2160})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
