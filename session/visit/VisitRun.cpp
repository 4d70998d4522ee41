#include "session/visit/VisitRun.h"

#include <ostream>
#include <utility>

#include "engine/Scene.h"
#include "session/visit/Visit.h"
#include "session/visit/VisitPlayback.h"
#include "session/visit/VisitResults.h"
#include "session/visit/VisitScript.h"
#include "session/visit/VisitSource.h"
#include "session/visit/VisitSummary.h"
#include "study/StudyAois.h"

namespace session {

namespace {

// The script's frames, played headless with the audio in lockstep.
class ScriptSource final : public VisitSource {
public:
    explicit ScriptSource(const VisitRunOptions& options) : options_(options) {}

    RunResult<Visit> claim() override { return Visit::claim(options_.out, options_.scene, options_.labels); }

    SessionOptions session() const override {
        return {.scenesDirectory = options_.scenesDirectory,
                .planogram = options_.planogram,
                .purpose = "visit",
                .width = options_.width,
                .height = options_.height,
                .drawFrames = false,
                .audio = Audio::Lockstep,
                .keepLog = true,
                .verbosity = options_.verbosity};
    }

    // The script, checked against the scene before the records open; visit.json's start then holds the cart and
    // the log's counts as the scene loaded them.
    RunStatus begin(Visit& visit, Session& session) override {
        const engine::Scene& scene = session.world().scene();
        RunResult<visit::VisitScript> script = loadVisitScript(options_.script, scene);
        if (!script) return script.error();
        script_.emplace(std::move(script).value());
        study::StudySettings settings = options_.study;
        if (!options_.aois.empty()) {
            codec::Result<std::vector<study::StudyAoi>> aois = study::readStudyAois(options_.aois);
            if (!aois) return RunFailure{ExitCode::LoadFailed, aois.error().message()};
            settings.aois = std::move(aois).value();
        }
        if (RunStatus opened = visit.openRecords(); !opened) return opened;
        visit.listen(session.world(), settings);
        VisitSummary& summary = visit.summary();
        summary = startSummary(options_.scene, options_.script.string(), options_.labels, scene, visit.start());
        summary.fps = options_.fps.value_or(script_->fps().value_or(VisitRunOptions::kDefaultFps));
        summary.cart = visit.cartSummary();
        summary.warnings = session.printer().warnings();
        summary.errors = session.printer().errors();
        return visit.writeStarted();
    }

    Playback play(Visit& visit, Session& session) override {
        return playVisit(session.world(), *session.audio(), std::move(*script_), visit.summary().fps, visit);
    }

    RunStatus end(const VisitOutcome& outcome, Session& session, std::ostream& out) override {
        printRunSummary(out, outcome.run, session.printer());
        return {};
    }

private:
    const VisitRunOptions& options_;
    std::optional<visit::VisitScript> script_;  // loaded once the scene is
};

}  // namespace

ExitCode runVisit(const VisitRunOptions& options, std::ostream& out, std::ostream& err) {
    ScriptSource script(options);
    return exitCode(Visit::run(script, options.scene, {options.width, options.height}, out, err), err);
}

}  // namespace session
