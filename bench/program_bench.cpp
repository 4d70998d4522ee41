// What the aisle program costs its user, one process per run as `aisle study run` and a capture script pay it:
// two visits of the bundled store, a tenth of a second (what every visit costs whatever its length: start-up, the
// scene, the records and pictures at the end) and the demo visit; and a 4096 stereo still of the store, written
// as BMP so that the figure is the views and the kernels. With AISLE_REFERENCE_PROGRAM set to another build's
// aisle program (e.g. main's), the same runs are made by it too; run with --benchmark_repetitions=N
// --benchmark_enable_random_interleaving=true so that the two take turns, and read the ratio of their means.
// Runs from the repository root, where the bundled scenes and visits are.

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/VisitProcess.h"

namespace {

namespace fs = std::filesystem;

fs::path scratch() {
    fs::path folder = fs::temp_directory_path() / ("aisle-program-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    return folder;
}

fs::path tenthOfASecond() {
    fs::path file = scratch() / "tenth.visit";
    std::ofstream(file) << "fps 30\nwait 0.1\n";
    return file;
}

// Runs the program on the arguments; false, with the reason in the state, when it fails.
bool run(benchmark::State& state, const fs::path& program, const std::vector<std::string>& arguments) {
    std::string why;
    std::optional<analysis::VisitProcess> process =
        analysis::VisitProcess::start(program, arguments, scratch() / "log.txt", why);
    if (!process) {
        state.SkipWithError(why.c_str());
        return false;
    }
    int status = 0;
    ::waitpid(process->pid(), &status, 0);
    process->reaped();
    if (analysis::exitedCleanly(status)) return true;
    state.SkipWithError(("the run ended with " + analysis::exitPhrase(status)).c_str());
    return false;
}

void BM_Visit(benchmark::State& state, const fs::path& program, const fs::path& script) {
    const fs::path out = scratch() / "visit";
    for (auto _ : state) {
        fs::remove_all(out);
        if (!run(state, program,
                 {"run", "Store", "--visit", script.string(), "--out", out.string(), "--participant", "p",
                  "--verbose"}))
            break;
    }
    fs::remove_all(out);
}

void BM_StereoStill(benchmark::State& state, const fs::path& program) {
    const fs::path out = scratch() / "still";
    for (auto _ : state) {
        fs::remove_all(out);
        if (!run(state, program,
                 {"capture", "Store", "--width", "4096", "--stereo", "--format", "bmp", "--out", out.string()}))
            break;
    }
    fs::remove_all(out);
}

void registerRuns(const char* label, const fs::path& program) {
    const fs::path demo = fs::absolute("visits/demo-store.visit");
    const fs::path tenth = tenthOfASecond();
    for (const auto& [name, script] : {std::pair{"tenth_of_a_second", tenth}, std::pair{"demo_visit", demo}})
        benchmark::RegisterBenchmark((std::string("BM_Visit/") + name + "/" + label).c_str(), BM_Visit, program, script)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(5);
    benchmark::RegisterBenchmark((std::string("BM_StereoStill/4096/") + label).c_str(), BM_StereoStill, program)
        ->Unit(benchmark::kSecond)
        ->UseRealTime()
        ->Iterations(1);
}

}  // namespace

int main(int argc, char** argv) {
    registerRuns("this", AISLE_PROGRAM);
    if (const char* reference = std::getenv("AISLE_REFERENCE_PROGRAM")) registerRuns("reference", reference);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(scratch());
    return 0;
}
