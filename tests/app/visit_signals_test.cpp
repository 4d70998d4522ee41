// `aisle run SCENE --visit SCRIPT` in a process of its own, sent SIGINT and SIGTERM at chosen moments of its
// visit (seen as the files it writes appear): whatever the moment, the visit ends with every result written
// and says truly how it ended.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/ChildProcess.h"
#include "tests/FileText.h"
#include "tests/FolderWatch.h"
#include "tests/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// Each case is held to this whole list, the killed visits as well as the finished ones, so a
// result added to or dropped from a visit has to be added or dropped here too.
const std::vector<std::string> kSignalledResults{"points.txt",         "heatmap.png", "background.png",
                                                 "heatmap-figure.png", "visit.json",  "log.txt",
                                                 "events.csv",         "samples.csv", "products.csv"};

enum class Moment {
    Frames,   // visit.json says "running": the frames are being played
    Results,  // the first result's temporary file: the frames are over and the results are being written
};

// A temporary file is known by its leading dot and the result's name, since what follows the
// second dot varies. The finished points.txt does not match.
bool appearsAt(Moment moment, const std::string& name) {
    return moment == Moment::Frames ? name == "visit.json" : name.starts_with(".points.txt.");
}

struct Signal {
    Moment moment;
    int number;
};

TEST(VisitSignals, ASignalAtAnyMomentLeavesEveryResultAndTheTrueEnd) {
    const struct {
        const char* name;
        const char* script;
        std::vector<Signal> signals;
        const char* end;
    } cases[] = {
        {"SIGTERM mid-visit", "fps 30\nwait 1000\n", {{Moment::Frames, SIGTERM}}, "killed"},
        {"SIGINT mid-visit, then SIGTERM while the results are written",
         "fps 30\nwait 1000\n",
         {{Moment::Frames, SIGINT}, {Moment::Results, SIGTERM}},
         "killed"},
        {"SIGTERM after the last frame, while a large heatmap is written",
         "fps 30\nwait 1\n",
         {{Moment::Results, SIGTERM}},
         "finished"},
        {"SIGINT and SIGTERM while the results are written",
         "fps 30\nwait 1\n",
         {{Moment::Results, SIGINT}, {Moment::Results, SIGTERM}},
         "finished"},
    };
    ScratchFolder scratch("visit-signals");
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path script = scratch.path() / (std::to_string(++n) + ".visit");
        // The unnamed stream is destroyed at the end of the statement, which closes the script
        // before the program is started on it.
        std::ofstream(script) << c.script;
        const fs::path out = scratch.path() / std::to_string(n);
        fs::create_directories(out);
        // The watch is made before the process starts, so that a file written very early still
        // falls within it.
        FolderWatch watch(out);
        ChildProcess visit(AISLE_PROGRAM,
                           {"run", "Store", "--visit", script.string(), "--out", out.string(), "--size", "2048x2048"},
                           scratch.path() / (std::to_string(n) + ".txt"));
        std::optional<Moment> reached;
        for (const Signal& signal : c.signals) {
            // An empty optional differs from every Moment, so the first signal always waits. A
            // second signal for the same moment is sent at once, as in the last case, where
            // SIGTERM follows SIGINT without another wait.
            if (reached != signal.moment)
                watch.await([&](const std::string& name) { return appearsAt(signal.moment, name); });
            reached = signal.moment;
            visit.signal(signal.number);
        }
        const int status = visit.wait();
        const std::string output = fileText(scratch.path() / (std::to_string(n) + ".txt"));
        // A process that dies of the signal itself fails here. The exit status below has a meaning
        // only after a normal exit, hence the ASSERT.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << output;
        EXPECT_EQ(WEXITSTATUS(status), 0) << output;
        for (const std::string& file : kSignalledResults) EXPECT_TRUE(fs::is_regular_file(out / file)) << file;
        const auto summary = nlohmann::json::parse(fileText(out / "visit.json"));
        EXPECT_EQ(summary["end"], c.end);
        // The first signal decides the wording: SIGINT followed by SIGTERM must still say
        // "interrupted".
        const std::string warning =
            c.signals.front().number == SIGTERM ? "terminated after frame" : "interrupted after frame";
        // This holds both ways: a killed visit must print the warning, and a finished one must
        // not, although it was signalled too.
        EXPECT_EQ(output.find(warning) != std::string::npos, std::string(c.end) == "killed") << output;
        for (const auto& entry : fs::directory_iterator(out))
            EXPECT_NE(entry.path().filename().string()[0], '.') << "no lock nor temporary file stays: " << entry.path();
    }
}

}  // namespace
