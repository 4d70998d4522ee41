#include "session/visit/VisitRun.h"

#include <memory>
#include <ostream>
#include <utility>

#include "engine/Scene.h"
#include "session/visit/Visit.h"
#include "session/visit/VisitPlayback.h"
#include "session/visit/VisitResults.h"
#include "session/visit/VisitScript.h"
#include "session/visit/VisitSummary.h"

namespace session {

namespace {

SessionOptions headless(const VisitRunOptions& options) {
    return {.scenesDirectory = options.scenesDirectory,
            .planogram = options.planogram,
            .purpose = "visit",
            .width = options.width,
            .height = options.height,
            .drawFrames = false,
            .audio = Audio::Lockstep,
            .keepLog = true};
}

// visit.json as the script starts: its frame rate, and the cart and the log's counts as the scene loaded them.
VisitSummary started(const Visit& visit, const Session& session, const VisitRunOptions& options,
                     const visit::VisitScript& script, const engine::Scene& scene) {
    VisitSummary summary = startSummary(options.scene, options.script.string(), options.labels, scene, visit.start());
    summary.fps = options.fps.value_or(script.fps().value_or(VisitRunOptions::kDefaultFps));
    summary.cart = visit.cartSummary();
    summary.warnings = session.printer().warnings();
    summary.errors = session.printer().errors();
    return summary;
}

// The script played in the scene and its results written; the errors logged, or why the run could not go on.
RunResult<int> playScript(const VisitRunOptions& options, std::ostream& out, std::ostream& err) {
    RunResult<Visit> claimed = Visit::claim(options.out, options.scene, options.labels);
    if (!claimed) return claimed.error();
    Visit& visit = claimed.value();
    const auto session = Session::open(headless(options), out, err);
    if (!session) return RunFailure{ExitCode::OutputFailed, {}};
    if (!session->loadScene(options.scene)) return RunFailure{ExitCode::LoadFailed, {}};
    engine::World& world = session->world();
    RunResult<visit::VisitScript> script = loadVisitScript(options.script, world.scene());
    if (!script) return script.error();
    if (RunStatus opened = visit.openRecords(); !opened) return opened.error();
    visit.listen(world, options.study);
    visit.summary() = started(visit, *session, options, script.value(), world.scene());
    if (RunStatus written = visit.writeStarted(); !written) return written.error();
    const int fps = visit.summary().fps;
    const Playback playback = playVisit(world, *session->audio(), std::move(script).value(), fps, visit);
    RunResult<VisitOutcome> outcome = visit.finish(*session, playback, {options.width, options.height}, out);
    if (!outcome) return outcome.error();
    printRunSummary(out, outcome.value().run, session->printer());
    return session->printer().errors();
}

}  // namespace

ExitCode runVisit(const VisitRunOptions& options, std::ostream& out, std::ostream& err) {
    return exitCode(playScript(options, out, err), err);
}

}  // namespace session
