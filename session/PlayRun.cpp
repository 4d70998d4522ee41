#include "session/PlayRun.h"

#include <cassert>
#include <memory>
#include <optional>
#include <ostream>
#include <utility>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/render/GraphicsContext.h"
#include "session/WindowFrames.h"
#include "session/run/WallTime.h"
#include "session/visit/LiveVisit.h"
#include "session/visit/Visit.h"
#include "session/visit/VisitPlayback.h"
#include "session/visit/VisitRecorder.h"
#include "session/visit/VisitResults.h"
#include "session/visit/VisitResume.h"
#include "session/visit/VisitSource.h"
#include "session/visit/VisitSummary.h"
#include "study/StudyRecord.h"
#include "study/StudySettings.h"

namespace session {

namespace {

RunFailure unrecorded(const codec::FileError& error) {
    return {ExitCode::OutputFailed, fmt::format("cannot record the visit: {}", error.message())};
}

// The participant's frames as the driver gives them, each one recorded; for a resume, the frames of the dead
// visit's recording first.
class LiveSource final : public VisitSource {
public:
    LiveSource(const PlayOptions& options, const PlayDriver& driver) : options_(options), driver_(driver) {}

    RunResult<Visit> claim() override {
        if (driver_.session.graphics == Graphics::Window && !engine::render::displayAvailable())
            return RunFailure{ExitCode::OutputFailed,
                              "aisle play needs a display: neither DISPLAY nor WAYLAND_DISPLAY is set"};
        return options_.resume.empty() ? claimNew() : claimToResume();
    }

    SessionOptions session() const override {
        SessionOptions chosen = driver_.session;
        chosen.scenesDirectory = options_.scenesDirectory;
        chosen.planogram = options_.planogram;
        chosen.trial = options_.trial;
        chosen.keepLog = true;
        chosen.verbosity = options_.verbosity;
        return chosen;
    }

    void attach(Session& session) override {
        assert(session.audio() && "session::runPlay(): the driver's session has no audio");
        frames_ = driver_.frames(session);
        frames_->attach(session.world());
    }

    RunStatus begin(Visit& visit, Session& session) override {
        VisitSummary loaded =
            startSummary(options_.scene, recording_.string(), options_.labels, session.world().scene(), visit.start());
        loaded.sampleRate = options_.study.sampleRate;
        if (resume_) {
            if (RunStatus prepared = prepareResume(visit, loaded); !prepared) return prepared;
        } else {
            visit.summary() = std::move(loaded);
            if (RunStatus written = visit.writeStarted(); !written) return written;
        }
        study::StudySettings settings = options_.study;
        settings.sampleRate = visit.summary().sampleRate.value_or(settings.sampleRate);
        visit.listen(session.world(), settings);
        return {};
    }

    Playback play(Visit& visit, Session& session) override {
        LiveVisit live(session.world(), *session.audio(), visit);
        stopped_ = playFrames(visit, session, live);
        return live.playback();
    }

    // The failure that stopped the visit; else the recording handed to the OS, and its line in the list.
    RunStatus end(const VisitOutcome& outcome, Session&, std::ostream& out) override {
        if (!stopped_) return stopped_;
        if (codec::Status recorded = recorder_->finish(); !recorded) return unrecorded(recorded.error());
        const std::filesystem::path& recording = recorder_->file();
        fmt::print(out, "  {}  {} frames\n",
                   (recording.parent_path() == folder_ ? recording.filename() : recording).string(),
                   outcome.run.frames);
        return {};
    }

private:
    // A new visit's folder, its study files and its recording, all started before the window opens so that a
    // folder that cannot take them fails at once.
    RunResult<Visit> claimNew() {
        RunResult<Visit> claimed = Visit::claim(options_.out, options_.scene, options_.labels);
        if (!claimed) return claimed;
        folder_ = claimed.value().folder();
        recording_ = options_.record.empty() ? folder_ / kRecordingFile : options_.record;
        if (RunStatus opened = claimed.value().openRecords(); !opened) return opened.error();
        codec::Result<visit::VisitRecorder> recorder =
            visit::VisitRecorder::start(recording_, PlayOptions::kRecordingFps);
        if (!recorder) return unrecorded(recorder.error());
        recorder_.emplace(std::move(recorder).value());
        return claimed;
    }

    // The folder of the visit to resume, and what it can be resumed from, checked as far as it can be before
    // the scene is loaded.
    RunResult<Visit> claimToResume() {
        folder_ = options_.resume;
        recording_ = options_.record.empty() ? folder_ / kRecordingFile : options_.record;
        RunResult<Visit> claimed = Visit::claimToResume(folder_);
        if (!claimed) return claimed;
        RunResult<ResumePoint> point = readResumePoint(folder_, recording_);
        if (!point) return point.error();
        resume_.emplace(std::move(point).value());
        return claimed;
    }

    // A resume, once the scene has loaded: the scene checked, the records that the replay writes again cleared
    // and started, the recording going on, and the summary the visit started with taken up again.
    RunStatus prepareResume(Visit& visit, const VisitSummary& loaded) {
        if (RunStatus same = sameScene(*resume_, folder_, loaded); !same) return same;
        if (RunStatus cleared = clearReplayedRecords(folder_); !cleared) return cleared;
        if (RunStatus opened = visit.openRecords(); !opened) return opened;
        codec::Result<visit::VisitRecorder> recorder = visit::VisitRecorder::resume(
            recording_, resume_->recordingBytes,
            fmt::format("resumed on {}: the frames above were replayed, the ones below are live",
                        isoTime(visit.start())));
        if (!recorder) return unrecorded(recorder.error());
        recorder_.emplace(std::move(recorder).value());
        visit.summary() = resume_->started;
        visit.summary().end = VisitEnd::Running;
        return {};
    }

    // The frames, a resume's replayed ones first; the failure that stopped them, if one did.
    RunStatus playFrames(Visit& visit, Session& session, LiveVisit& live) {
        if (resume_) {
            if (RunStatus replayed = replayResumed(visit, session, live); !replayed) return replayed;
            if (live.killed()) return {};
            frames_->attach(session.world());
        }
        return live.play(*frames_, *recorder_);
    }

    // The recorded frames replayed unseen, which is quicker than drawing them, and the gap marked in the
    // records; visit.json then names the resume.
    RunStatus replayResumed(Visit& visit, Session& session, LiveVisit& live) {
        engine::render::Renderer* renderer = session.renderer();
        const bool drawing = renderer && renderer->drawFrames;
        if (renderer) renderer->drawFrames = false;
        RunStatus replayed = live.replay(std::move(resume_->frames));
        if (renderer) renderer->drawFrames = drawing;
        if (!replayed || live.killed()) return replayed;
        visit.study().resumed();
        visit.summary().resumed.push_back(
            {live.playback().frames, live.playback().seconds.value(), isoTime(visit.start())});
        if (RunStatus written = visit.writeStarted(); !written) session.world().log().error(written.error().message);
        return {};
    }

    const PlayOptions& options_;
    const PlayDriver& driver_;
    std::filesystem::path folder_;
    std::filesystem::path recording_;
    std::optional<ResumePoint> resume_;
    std::optional<visit::VisitRecorder> recorder_;  // a new visit's starts before the window opens
    std::unique_ptr<LiveFrames> frames_;
    RunStatus stopped_;  // the failure that stopped the frames
};

}  // namespace

PlayDriver windowDriver(const PlayOptions& options) {
    return {.session = {.graphics = Graphics::Window,
                        .width = options.width,
                        .height = options.height,
                        .title = "Aisle: " + options.scene,
                        .audio = Audio::Device},
            .frames = [](Session& session) -> std::unique_ptr<LiveFrames> {
                return std::make_unique<WindowFrames>(*session.context());
            }};
}

ExitCode runPlay(const PlayOptions& options, std::ostream& out, std::ostream& err) {
    return runPlay(options, windowDriver(options), out, err);
}

ExitCode runPlay(const PlayOptions& options, const PlayDriver& driver, std::ostream& out, std::ostream& err) {
    LiveSource live(options, driver);
    return exitCode(Visit::run(live, options.scene, {options.width, options.height}, out, err), err);
}

}  // namespace session
