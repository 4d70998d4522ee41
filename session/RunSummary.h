#pragma once
// The closing "summary:" line of a run that loaded its scene.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace session {

class LogPrinter;

struct RunReport {
    std::string scene;
    uint64_t frames = 0;
    double simulatedSeconds = 0.0;
    size_t objects = 0;
    bool quitByScene = false;
};

// "summary: scene S, N frames, T s simulated, O objects, W warnings, E errors[, ended by the scene]"
void printRunSummary(std::ostream& out, const RunReport& report, const LogPrinter& log);

}  // namespace session
