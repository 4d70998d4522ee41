// A short study visit's cost, as `aisle study run` pays it: one process per visit, from its start to its
// results. Two scripts through the bundled store: a tenth of a second (what every visit costs whatever its
// length: start-up, the scene, the records and pictures at the end) and the demo visit. With
// AISLE_REFERENCE_PROGRAM set to another build's aisle program (e.g. main's), the same visits are played by it
// too; run with --benchmark_repetitions=N --benchmark_enable_random_interleaving=true so that the two take
// turns, and read the ratio of their means. Runs from the repository root, where the bundled scenes and
// visits are.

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
    fs::path folder = fs::temp_directory_path() / ("aisle-short-visit-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    return folder;
}

fs::path tenthOfASecond() {
    fs::path file = scratch() / "tenth.visit";
    std::ofstream(file) << "fps 30\nwait 0.1\n";
    return file;
}

// Plays the script with the program into a fresh folder; false, with the reason in the state, when it fails.
bool play(benchmark::State& state, const fs::path& program, const fs::path& script, int run) {
    const fs::path out = scratch() / ("run-" + std::to_string(run));
    fs::remove_all(out);
    std::string why;
    std::optional<analysis::VisitProcess> visit =
        analysis::VisitProcess::start(program,
                                      {"run", "Store", "--visit", script.string(), "--out", out.string(),
                                       "--participant", "p", "--verbose"},
                                      scratch() / "log.txt", why);
    if (!visit) {
        state.SkipWithError(why.c_str());
        return false;
    }
    int status = 0;
    ::waitpid(visit->pid(), &status, 0);
    visit->reaped();
    fs::remove_all(out);
    if (analysis::exitedCleanly(status)) return true;
    state.SkipWithError(("the visit ended with " + analysis::exitPhrase(status)).c_str());
    return false;
}

void BM_Visit(benchmark::State& state, const fs::path& program, const fs::path& script) {
    int run = 0;
    for (auto _ : state)
        if (!play(state, program, script, run++)) break;
}

void registerVisits(const char* label, const fs::path& program) {
    const fs::path demo = fs::absolute("visits/demo-store.visit");
    const fs::path tenth = tenthOfASecond();
    for (const auto& [name, script] : {std::pair{"tenth_of_a_second", tenth}, std::pair{"demo_visit", demo}})
        benchmark::RegisterBenchmark((std::string("BM_Visit/") + name + "/" + label).c_str(), BM_Visit, program, script)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(5);
}

}  // namespace

int main(int argc, char** argv) {
    registerVisits("this", AISLE_PROGRAM);
    if (const char* reference = std::getenv("AISLE_REFERENCE_PROGRAM")) registerVisits("reference", reference);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(scratch());
    return 0;
}
