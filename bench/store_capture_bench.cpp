// Panoramas of the bundled store as `aisle capture` takes them, from the key press to the file: mono and stereo
// stills and a mono sequence. Each iteration's stages are reported as counters (seconds of rendering the views,
// of the stereo kernel's dispatches, of the reprojection or read-back, of the save). Runs from the repository root,
// where the bundled scenes are.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <unistd.h>
#include <vector>

#include "capture/Quor360VRCamera.h"
#include "engine/Input.h"
#include "session/CaptureFrames.h"
#include "session/Session.h"

namespace {

using QuorToolKit::CaptureOutcome;
using QuorToolKit::Quor360VRCamera;

// The store loaded once, its controller saving into a folder of the benchmark's own.
struct Store {
    std::ostringstream log;
    std::unique_ptr<session::Session> session;
    std::optional<session::CaptureFrames> frames;
    Quor360VRCamera* controller = nullptr;
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("aisle-capture-bench-" + std::to_string(::getpid()));
    std::vector<CaptureOutcome> passes;

    Store() {
        session = session::Session::open({.purpose = "capture benchmark", .drawFrames = false}, log, log);
        if (!session || !session->loadScene("Store")) return;
        frames.emplace(*session, std::nullopt);
        frames->step();  // starts the controller
        controller = Quor360VRCamera::Instance(session->world());
        if (!controller) return;
        std::filesystem::create_directories(folder);
        controller->saveImagePath = folder.string();
        controller->fadeDuringCapture = false;
        controller->captureEnded = [this](const CaptureOutcome& pass) { passes.push_back(pass); };
    }
    ~Store() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Presses the key and steps until `count` more passes have ended; false when one failed.
    bool capture(engine::Key key, size_t count) {
        const size_t done = passes.size() + count;
        frames->keys().press(key);
        for (int frame = 0; passes.size() < done && frame < 100000; ++frame) frames->step();
        for (size_t pass = done - count; pass < passes.size(); ++pass)
            if (!passes[pass].saved) return false;
        return passes.size() == done;
    }
};

Store& store() {
    static Store loaded;
    return loaded;
}

void reportStages(benchmark::State& state, const std::vector<CaptureOutcome>& passes, size_t from) {
    QuorToolKit::CaptureTimings sum;
    for (size_t pass = from; pass < passes.size(); ++pass) {
        sum.views += passes[pass].timings.views;
        sum.kernels += passes[pass].timings.kernels;
        sum.reprojection += passes[pass].timings.reprojection;
        sum.save += passes[pass].timings.save;
    }
    const auto average = benchmark::Counter::kAvgIterations;
    state.counters["views_s"] = benchmark::Counter(sum.views, average);
    state.counters["kernels_s"] = benchmark::Counter(sum.kernels, average);
    state.counters["reprojection_s"] = benchmark::Counter(sum.reprojection, average);
    state.counters["save_s"] = benchmark::Counter(sum.save, average);
}

void stillOfTheStore(benchmark::State& state, bool stereo) {
    Store& bundled = store();
    if (!bundled.controller) return state.SkipWithError("the bundled store has no capture controller");
    const int width = int(state.range(0));
    (stereo ? bundled.controller->still3DResolutionWidth : bundled.controller->stillResolutionWidth) = width;
    const size_t from = bundled.passes.size();
    for (auto _ : state)
        if (!bundled.capture(stereo ? engine::Key::P : engine::Key::O, 1))
            return state.SkipWithError(bundled.passes.empty() ? "no capture" : bundled.passes.back().error.c_str());
    reportStages(state, bundled.passes, from);
}

void BM_StoreMonoStill(benchmark::State& state) { stillOfTheStore(state, false); }
BENCHMARK(BM_StoreMonoStill)->Arg(4096)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StoreStereoStill(benchmark::State& state) { stillOfTheStore(state, true); }
BENCHMARK(BM_StoreStereoStill)->Arg(4096)->Arg(8192)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// A sequence of frames at 2048 × 1024: its frames per second of capture, each synchronous within its frame.
void BM_StoreSequence(benchmark::State& state) {
    constexpr int kFrames = 30;
    Store& bundled = store();
    if (!bundled.controller) return state.SkipWithError("the bundled store has no capture controller");
    bundled.controller->videoResolutionWidth = int(state.range(0));
    bundled.controller->maxFramesToRecord = kFrames;
    const size_t from = bundled.passes.size();
    for (auto _ : state) {
        if (!bundled.capture(engine::Key::I, kFrames)) return state.SkipWithError("the sequence failed");
        while (bundled.controller->capturingEveryFrame()) bundled.frames->step();  // its last frame stops it
    }
    state.counters["frames_per_s"] =
        benchmark::Counter(double(kFrames) * double(state.iterations()), benchmark::Counter::kIsRate);
    reportStages(state, bundled.passes, from);
}
BENCHMARK(BM_StoreSequence)->Arg(2048)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
