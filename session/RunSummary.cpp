#include "session/RunSummary.h"

#include <ostream>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include "session/LogPrinter.h"

namespace session {

void printRunSummary(std::ostream& out, const RunReport& report, const LogPrinter& log) {
    fmt::print(out, "summary: scene {}, {} frames, {:.3f} s simulated, {} objects, {} warnings, {} errors{}\n",
               report.scene, report.frames, report.simulatedSeconds, report.objects, log.warnings(), log.errors(),
               report.quitByScene ? ", ended by the scene" : "");
    out.flush();
}

}  // namespace session
