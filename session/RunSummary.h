#pragma once
// The closing "summary:" line of a run that loaded its scene.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace engine {
class World;
}

namespace session {

class LogPrinter;

struct RunReport {
    std::string scene;
    uint64_t frames = 0;
    double simulatedSeconds = 0.0;
    size_t objects = 0;
    bool quitByScene = false;
};

// A run of `frames` frames over `simulatedSeconds` in the world's scene. Its objects are those a user is shown:
// hidden helpers such as the capture rig are not counted.
RunReport reportRun(const engine::World& world, uint64_t frames, double simulatedSeconds);
// "summary: scene S, N frames, T s simulated, O objects, W warnings, E errors[, ended by the scene]"
void printRunSummary(std::ostream& out, const RunReport& report, const LogPrinter& log);

}  // namespace session
