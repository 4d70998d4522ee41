// A ten-minute scripted visit of the bundled store replayed headless with every study record written: the demo
// visit's shopping, then the participant looking round the shelves until ten minutes have passed. Run it on one
// core (taskset -c 0) to read the figure against real time. Runs from the repository root, where the bundled
// scenes and visits are.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "session/visit/VisitRun.h"

namespace {

namespace fs = std::filesystem;

constexpr double kVisitSeconds = 600.0;
constexpr double kDemoSeconds = 47.4;  // the demo visit's length

// The demo visit, then turns of the head a second apart until the visit lasts ten minutes.
fs::path tenMinuteVisit(const fs::path& folder) {
    std::ifstream demo("visits/demo-store.visit");
    std::ostringstream script;
    script << demo.rdbuf() << "\n";
    for (double t = kDemoSeconds; t < kVisitSeconds; t += 1.0)
        script << "turn " << (static_cast<int>(t) % 2 == 0 ? 20 : -20) << " 0 0.5\nwait 0.5\n";
    fs::path file = folder / "ten-minutes.visit";
    std::ofstream(file) << script.str();
    return file;
}

void BM_TenMinuteVisitWithRecords(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / ("aisle-visit-bench-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path script = tenMinuteVisit(folder);
    int run = 0;
    for (auto _ : state) {
        session::VisitRunOptions options;
        options.scene = "Store";
        options.script = script;
        options.out = folder / ("run-" + std::to_string(run++));
        std::ostringstream ignored;
        if (session::runVisit(options, ignored, ignored) != session::ExitCode::Ok) {
            state.SkipWithError(ignored.str().c_str());
            break;
        }
    }
    state.counters["x_real_time"] =
        benchmark::Counter(kVisitSeconds * double(state.iterations()), benchmark::Counter::kIsRate);
    fs::remove_all(folder);
}
BENCHMARK(BM_TenMinuteVisitWithRecords)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
