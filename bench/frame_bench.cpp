// One frame of a scene of many small components: the cost of the frame loop itself.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/Scene.h"
#include "engine/World.h"

using namespace engine;

namespace {

constexpr int kObjects = 5000;
constexpr double kFrameSeconds = 1.0 / 60.0;

// A little arithmetic per frame: advance an angle and write the object's position from it.
struct Spinner : Component {
    double angle = 0.0;
    void frame() override {
        angle = std::fmod(angle + 90.0 * time().deltaTime(), 360.0);
        const double radians = angle * (M_PI / 180.0);
        transform().setLocalPosition(
            Vec3(static_cast<float>(std::sin(radians)), 0.0f, static_cast<float>(std::cos(radians))));
    }
};

// The same, with a routine on each object that wakes once a second.
struct TickingSpinner : Spinner {
    int ticks = 0;
    void start() override { startRoutine(tick()); }
    Routine tick() {
        for (;;) {
            co_await seconds(1.0);
            ++ticks;
        }
    }
};

template <class C>
void frameOfSpinners(benchmark::State& state) {
    World world({.consoleLog = false});
    for (int i = 0; i < kObjects; ++i) world.scene().createObject("Spinner" + std::to_string(i)).addComponent<C>();
    world.step(kFrameSeconds);  // start() runs in the first frame; measure the steady state
    for (auto _ : state) world.step(kFrameSeconds);
    state.counters["objects"] = kObjects;
}

// Building and discarding a scene of many root objects: teardown must stay linear in their number.
void sceneTeardown(benchmark::State& state) {
    World world({.consoleLog = false});
    const auto roots = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto scene = std::make_unique<Scene>(world, "Many");
        for (int i = 0; i < roots; ++i) scene->createObject("Root").addComponent<Spinner>();
        scene.reset();
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(sceneTeardown)->RangeMultiplier(4)->Range(2500, 40000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(frameOfSpinners, Spinner)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(frameOfSpinners, TickingSpinner)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
