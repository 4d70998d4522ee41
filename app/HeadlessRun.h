#pragma once
// Runs a scene without a window: fixed frame times of 1 / fps, never waiting on the wall clock, so
// two runs of a scene print the same lines. A headless graphics context lets the scene paint its
// textures and pictures; frames themselves are not drawn. Information goes to `out`, warnings and errors to
// `err`, each as "[level] text (object)"; a summary line on `out` ends a run that loaded.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>

namespace app {

enum class ExitCode {
    Ok = 0,              // the run ended with no error on the log
    LoadFailed = 1,      // the scene does not exist or did not load
    BadCommandLine = 2,  // see CommandLine.h
    RunErrors = 3,       // errors were logged while the scene ran
    OutputFailed = 4,    // no graphics context or window, or the output file could not be written
};

struct HeadlessRunOptions {
    std::string scene;                                 // a scene name under the scenes folder, or a file path
    std::filesystem::path scenesDirectory = "scenes";
    double seconds = 5.0;                              // simulated seconds to run, at least 0
    int fps = 60;                                      // frames per simulated second, at least 1
};

class LogPrinter;

// What a run came to, for the closing "summary:" line.
struct RunReport {
    std::string scene;
    uint64_t frames = 0;
    double simulatedSeconds = 0.0;
    size_t objects = 0;
    bool quitByScene = false;
};

uint64_t frameBudget(double seconds, int fps);         // frames that cover `seconds` at `fps`
void printRunSummary(std::ostream& out, const RunReport& report, const LogPrinter& log);  // the closing line
ExitCode runHeadless(const HeadlessRunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
