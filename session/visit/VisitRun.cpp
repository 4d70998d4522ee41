/*
 * Plays a script as one visit: runVisit() gives a ScriptSource to Visit::run(), which calls it
 * back step by step. What begin() loads is kept for the later steps: the script and, if a gaze
 * file is given, the eye track. play() then uses up the script at the frame rate begin() left in
 * the visit's summary, and end() prints from the same track. The steps therefore depend on their
 * order, and one source serves one run.
 */
#include "session/visit/VisitRun.h"

#include <ostream>
#include <utility>

#include "engine/Scene.h"
#include "engine/World.h"
#include "platform/EyeGaze.h"
#include "session/visit/Visit.h"
#include "session/visit/VisitPlayback.h"
#include "session/visit/VisitPlayer.h"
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
    // Keeps a reference, so the options must outlive the source; runVisit() builds the source on
    // its own stack, inside the life of its caller's options.
    explicit ScriptSource(const VisitRunOptions& options) : options_(options) {}

    RunResult<Visit> claim() override { return Visit::claim(options_.out, options_.scene, options_.labels); }

    SessionOptions session() const override {
        return {.scenesDirectory = options_.scenesDirectory,
                .planogram = options_.planogram,
                .trial = options_.trial,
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
        // The caller's rate wins over the script's fps line, and the default comes last: a script
        // saying 60 plays at 60, at 90 if the options say 90, and at 30 if neither names a rate.
        const int fps = options_.fps.value_or(script_->fps().value_or(VisitRunOptions::kDefaultFps));
        if (RunStatus eyes = loadEyes(fps); !eyes) return eyes;
        study::StudySettings settings = options_.study;
        if (!options_.aois.empty()) {
            codec::Result<std::vector<study::StudyAoi>> aois = study::readStudyAois(options_.aois);
            if (!aois) return RunFailure{ExitCode::LoadFailed, aois.error().message()};
            settings.aois = std::move(aois).value();
        }
        // The script, the eye samples and the areas of interest have been read by now, so a bad
        // input file ends the run before the records are opened.
        if (RunStatus opened = visit.openRecords(); !opened) return opened;
        // Set from what was really loaded, replacing whatever gaze source the caller's study
        // settings carried.
        settings.gazeSource = eyes_ ? study::GazeSource::Eye : study::GazeSource::Head;
        visit.listen(session.world(), settings);
        if (eyes_) platform::EyeTracking::use(session.world(), &*eyes_, session.world().time().time());
        VisitSummary& summary = visit.summary();
        // This replaces the whole summary, so the fields below must be set after it or they would
        // be lost.
        summary = startSummary(options_.scene, options_.script.string(), options_.labels, scene, visit.start());
        summary.fps = fps;
        summary.cart = visit.cartSummary();
        summary.warnings = session.printer().warnings();
        summary.errors = session.printer().errors();
        return visit.writeStarted();
    }

    Playback play(Visit& visit, Session& session) override {
        Playback played = playVisit(session.world(), *session.audio(), std::move(*script_), visit.summary().fps, visit);
        // Stored here and not in end(), because the results are already written when end() runs.
        if (eyes_) visit.summary().eyeGaze = eyeGazeReport(options_.eyeGaze, *eyes_);
        return played;
    }

    RunStatus end(const VisitOutcome& outcome, Session& session, std::ostream& out) override {
        printRunSummary(out, outcome.run, session.printer());
        if (eyes_) printEyeGaze(out, options_.eyeGaze, *eyes_);
        return {};
    }

private:
    // Needs script_ to be loaded, since the samples are loaded against the script's length at this
    // rate. Without a gaze file eyes_ stays empty, which the other steps read as gaze from the
    // head.
    RunStatus loadEyes(int fps) {
        if (options_.eyeGaze.file.empty()) return {};
        RunResult<gaze::EyeGazeTrack> track = loadEyeGaze(options_.eyeGaze, visit::scriptSeconds(*script_, fps));
        if (!track) return track.error();
        eyes_.emplace(std::move(track).value());
        return {};
    }

    const VisitRunOptions& options_;
    std::optional<visit::VisitScript> script_;  // loaded once the scene is
    std::optional<gaze::EyeGazeTrack> eyes_;    // with the script; outlives the session's world
};

}  // namespace

ExitCode runVisit(const VisitRunOptions& options, std::ostream& out, std::ostream& err) {
    ScriptSource script(options);
    return exitCode(Visit::run(script, options.scene, {options.width, options.height}, out, err), err);
}

}  // namespace session
