// A study's batch and its aggregate: 100 five-minute visits of the bundled store played by `aisle study run`
// (the demo visit's shopping, then the participant looking round until five minutes have passed), on every
// processor this may run on (run under `taskset -c 0,1` for two); and `aisle study aggregate` over 1,000 and
// 10,000 participant folders in two conditions, made from one such visit under as many labels, with the
// process's peak memory so far (run one size alone, with --benchmark_filter, for its own peak). Runs from
// the repository root, where the bundled scenes and visits are.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "analysis/StudyAggregate.h"
#include "analysis/StudyBatch.h"
#include "engine/TextLabel.h"

namespace {

namespace fs = std::filesystem;

constexpr double kVisitSeconds = 300.0;
constexpr double kDemoSeconds = 47.4;  // the demo visit's length
constexpr int kBatchVisits = 100;

fs::path scratch(const std::string& name) {
    fs::path folder = fs::temp_directory_path() / fmt::format("aisle-study-bench-{}-{}", name, ::getpid());
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

std::string fiveMinuteScript() {
    std::ifstream demo("visits/demo-store.visit");
    std::ostringstream script;
    script << demo.rdbuf() << "\n";
    for (double t = kDemoSeconds; t < kVisitSeconds; t += 1.0)
        script << "turn " << (static_cast<int>(t) % 2 == 0 ? 20 : -20) << " 0 0.5\nwait 0.5\n";
    return script.str();
}

std::vector<fs::path> scripts(const fs::path& folder, int count) {
    const std::string text = fiveMinuteScript();
    std::vector<fs::path> files;
    for (int i = 0; i < count; ++i) {
        files.push_back(folder / fmt::format("p{:03}.visit", i));
        std::ofstream(files.back()) << text;
    }
    return files;
}

analysis::StudyRunOptions batch(const fs::path& folder, std::vector<fs::path> scripts) {
    analysis::StudyRunOptions options;
    options.scene = "Store";
    options.scripts = std::move(scripts);
    options.out = folder / "study";
    options.jobs = analysis::defaultJobs();
    options.program = AISLE_PROGRAM;
    return options;
}

void BM_StudyRunOfHundredFiveMinuteVisits(benchmark::State& state) {
    const fs::path folder = scratch("run");
    const analysis::StudyRunOptions options = batch(folder, scripts(folder, kBatchVisits));
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        if (analysis::runStudy(options, out, err) != session::ExitCode::Ok) state.SkipWithError(err.str().c_str());
    }
    state.counters["jobs"] = options.jobs;
    state.counters["x_real_time"] =
        benchmark::Counter(kVisitSeconds * kBatchVisits * double(state.iterations()), benchmark::Counter::kIsRate);
    fs::remove_all(folder);
}
BENCHMARK(BM_StudyRunOfHundredFiveMinuteVisits)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// One visit's folder copied under `count` participant labels, half of them in each condition.
fs::path manyFolders(const fs::path& folder, int count) {
    std::ostringstream out;
    std::ostringstream err;
    if (analysis::runStudy(batch(folder, scripts(folder, 1)), out, err) != session::ExitCode::Ok) return {};
    const fs::path one = folder / "study" / "p000";
    std::ifstream summaryFile(one / "visit.json");
    nlohmann::ordered_json summary = nlohmann::ordered_json::parse(summaryFile);
    fs::path many = folder / "many";
    for (int i = 0; i < count; ++i) {
        const fs::path copy = many / fmt::format("s{:05}", i);
        fs::create_directories(copy);
        for (const auto& entry : fs::directory_iterator(one))
            fs::copy(entry.path(), copy / entry.path().filename(), fs::copy_options::recursive);
        summary["participant"] = copy.filename().string();
        summary["condition"] = i % 2 == 0 ? "A" : "B";
        std::ofstream(copy / "visit.json") << summary.dump(2) << "\n";
    }
    return many;
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_AggregateOfFolders(benchmark::State& state) {
    const fs::path folder = scratch("aggregate");
    const fs::path many = manyFolders(folder, static_cast<int>(state.range(0)));
    if (many.empty()) {
        state.SkipWithError("the visit to copy could not be played");
        return;
    }
    int run = 0;
    for (auto _ : state) {
        analysis::AggregateOptions options{.inputs = {many},
                                           .out = folder / fmt::format("aggregate-{}", run++),
                                           .byCondition = true,
                                           .font = fs::path("scenes") / engine::kDefaultFontFile,
                                           .threads = analysis::defaultJobs()};
        std::ostringstream out;
        std::ostringstream err;
        if (analysis::aggregateStudy(options, out, err) != session::ExitCode::Ok)
            state.SkipWithError(err.str().c_str());
        state.counters["threads"] = options.threads;
    }
    state.counters["peak_MB"] = peakMegabytes();
    fs::remove_all(folder);
}
BENCHMARK(BM_AggregateOfFolders)
    ->ArgName("folders")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
