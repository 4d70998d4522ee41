// The bundled store: reading its planogram and laying out its shelves, loading it up to the end of its
// first frame (the shelves are built from the planogram, the packs and the floor plan are painted and
// drawn then), a frame of a headless visit (no drawing: the gaze, the cart, the routines), and a frame
// drawn at 1280x720.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Renderer.h"
#include "session/ComponentTypes.h"
#include "store/Planogram.h"
#include "store/PlanogramLayout.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 30.0;

engine::render::GraphicsContext& context() {
    static const std::unique_ptr<engine::render::GraphicsContext> made =
        engine::render::createGraphicsContext({.headless = true, .width = 1280, .height = 720});
    made->makeCurrent();
    return *made;
}

struct Store {
    engine::World world{{.scenesDirectory = "scenes", .consoleLog = false}};
    engine::render::Renderer renderer{world, context()};

    explicit Store(bool drawFrames) {
        renderer.drawFrames = drawFrames;
        session::registerComponentTypes(world.types());
    }
    bool load() { return world.scenes().loadScene("Store"); }
};

void layOutPlanogram(benchmark::State& state) {
    store::PlanogramLayout layout;
    layout.file = "scenes/planograms/Store.csv";
    for (auto _ : state) {
        const engine::SceneSourceResult made = store::planogramObjects(store::readPlanogram(layout.file), layout);
        if (!made.errors.empty()) state.SkipWithError(made.errors.front().c_str());
        benchmark::DoNotOptimize(made.objects.size());
    }
}
BENCHMARK(layOutPlanogram)->Unit(benchmark::kMillisecond);

// A new world and renderer each time, as for the first scene of a run.
void loadStoreIntoNewWorld(benchmark::State& state) {
    for (auto _ : state) {
        Store store(false);
        if (!store.load()) state.SkipWithError("the scene Store did not load");
        store.world.step(kFrameSeconds);  // the first frame paints the packs and draws the floor plan
    }
}
BENCHMARK(loadStoreIntoNewWorld)->Unit(benchmark::kMillisecond);

// What a participant waits for between the menu and the store: the store loaded into the running world,
// up to the end of its first frame.
void loadStore(benchmark::State& state) {
    Store store(false);
    for (auto _ : state) {
        state.PauseTiming();
        if (!store.world.scenes().loadScene("MainMenu")) state.SkipWithError("the scene MainMenu did not load");
        store.world.step(kFrameSeconds);
        state.ResumeTiming();
        if (!store.load()) state.SkipWithError("the scene Store did not load");
        store.world.step(kFrameSeconds);
    }
}
BENCHMARK(loadStore)->Unit(benchmark::kMillisecond);

void storeFrame(benchmark::State& state) {
    Store store(state.range(0) != 0);
    if (!store.load()) state.SkipWithError("the scene Store did not load");
    store.world.step(kFrameSeconds);
    for (auto _ : state) store.world.step(kFrameSeconds);
}
BENCHMARK(storeFrame)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
