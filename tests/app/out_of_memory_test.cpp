// The aisle program under an address space limit (ulimit -v), in a process of its own: wherever memory runs
// out, the run ends with one error saying so and an exit code of its own, and leaves no folder or lock
// behind that a retry with more memory would find in its way.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/ChildProcess.h"
#include "tests/FileText.h"
#include "tests/Sanitizers.h"
#include "tests/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr rlim_t kMiB = rlim_t{1} << 20;

std::vector<std::string> errorLines(const std::string& output) {
    std::vector<std::string> errors;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("[error]")) errors.push_back(line);
    return errors;
}

TEST(OutOfMemory, IsOneErrorWithItsOwnExitCodeAndLeavesNothingInTheWay) {
    if (kAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer's shadow memory cannot live under an address-space limit";
    ScratchFolder scratch("out-of-memory");
    const fs::path shortScript = scratch.path() / "short.visit";
    std::ofstream(shortScript) << "fps 30\nwait 1\n";
    // Read whole, eight million steps take more than two gigabytes.
    const fs::path hugeScript = scratch.path() / "huge.visit";
    {
        std::ofstream huge(hugeScript);
        huge << "fps 30\n";
        for (int i = 0; i < 8'000'000; ++i) huge << "turn 1 0\n";
    }
    const fs::path points = scratch.path() / "points.txt";
    std::ofstream(points) << "(10, 10, 0)\n(20, 20, 0)\n";
    const fs::path visit = scratch.path() / "visit";
    const struct {
        const char* name;
        std::vector<std::string> args;
        rlim_t limit;
        const char* says;
    } cases[] = {
        {"too little for the graphics driver to start",
         {"run", "Store", "--visit", shortScript.string(), "--out", visit.string()},
         600 * kMiB,
         "[error] out of memory: the graphics driver needs 1024 MiB of address space free to start; the address "
         "space is limited to 600 MiB (ulimit -v)"},
        {"a script too large to be read in memory",
         {"run", "Store", "--visit", hugeScript.string(), "--out", visit.string()},
         1200 * kMiB,
         "[error] out of memory: the address space is limited to 1200 MiB (ulimit -v)"},
        {"a heatmap too large to be drawn in memory",
         {"heatmap", points.string(), "--size", "8192x8192", "--out", (scratch.path() / "heat.png").string()},
         300 * kMiB,
         "[error] out of memory: the address space is limited to 300 MiB (ulimit -v)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path output = scratch.path() / "output.txt";
        ChildProcess run(AISLE_PROGRAM, c.args, output, c.limit);
        const int status = run.wait();
        const std::string said = fileText(output);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << said;
        EXPECT_EQ(WEXITSTATUS(status), 5) << said;
        EXPECT_EQ(errorLines(said), std::vector<std::string>{c.says}) << said;
        EXPECT_FALSE(fs::exists(visit)) << "the folder the run made, with its lock, goes with it";
        EXPECT_FALSE(fs::exists(scratch.path() / "heat.png"));
    }
}

}  // namespace
