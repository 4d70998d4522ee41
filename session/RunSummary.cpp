/*
 * Copies a run's figures out of the world into a plain value, so the line can be printed after the
 * world is gone and the log's counts are final.
 */
#include "session/RunSummary.h"

#include <ostream>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include "engine/Scene.h"
#include "engine/World.h"
#include "session/LogPrinter.h"

namespace session {

RunReport reportRun(const engine::World& world, uint64_t frames, double simulatedSeconds) {
    return {world.scene().name(), frames, simulatedSeconds, world.scene().listedObjectCount(), world.quitRequested()};
}

void printRunSummary(std::ostream& out, const RunReport& report, const LogPrinter& log) {
    fmt::print(out, "summary: scene {}, {} frames, {:.3f} s simulated, {} objects, {} warnings, {} errors{}\n",
               report.scene, report.frames, report.simulatedSeconds, report.objects, log.warnings(), log.errors(),
               report.quitByScene ? ", ended by the scene" : "");
    // Flushed so the line is out before whatever the process does next.
    out.flush();
}

}  // namespace session
