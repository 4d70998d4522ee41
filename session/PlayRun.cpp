#include "session/PlayRun.h"

#include <cassert>
#include <cstdint>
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
#include "session/visit/LiveVisit.h"
#include "session/visit/Visit.h"
#include "session/visit/VisitPlayback.h"
#include "session/visit/VisitRecorder.h"
#include "session/visit/VisitResults.h"
#include "session/visit/VisitResume.h"
#include "session/visit/VisitSummary.h"
#include "session/visit/WallTime.h"
#include "study/StudyRecord.h"

namespace session {

namespace {

// Where a live visit goes: its folder, its recording and, for a resume, the visit it goes on with.
struct LiveTarget {
    Visit visit;
    std::filesystem::path recording;
    std::optional<ResumePoint> resume;
    std::optional<visit::VisitRecorder> recorder;  // a new visit's starts before the window opens
};

RunFailure unrecorded(const codec::FileError& error) {
    return {ExitCode::OutputFailed, fmt::format("cannot record the visit: {}", error.message())};
}

// A new visit's folder (the one given, or a new one under results/<scene>/ named as a visit run names it), its
// study files and its recording, all started before the window opens so that a folder that cannot take them
// fails at once.
RunResult<LiveTarget> newVisit(const PlayOptions& options) {
    RunResult<Visit> claimed = Visit::claim(options.out, options.scene, options.labels);
    if (!claimed) return claimed.error();
    const std::filesystem::path folder = claimed.value().folder();
    LiveTarget target{std::move(claimed).value(), options.record.empty() ? folder / kRecordingFile : options.record,
                      std::nullopt, std::nullopt};
    if (RunStatus opened = target.visit.openRecords(); !opened) return opened.error();
    codec::Result<visit::VisitRecorder> recorder =
        visit::VisitRecorder::start(target.recording, PlayOptions::kRecordingFps);
    if (!recorder) return unrecorded(recorder.error());
    target.recorder.emplace(std::move(recorder).value());
    return target;
}

// The folder of the visit to resume, claimed, and what it can be resumed from, checked as far as it can be
// before the scene is loaded.
RunResult<LiveTarget> resumedVisit(const PlayOptions& options) {
    const std::filesystem::path recording = options.record.empty() ? options.resume / kRecordingFile : options.record;
    RunResult<Visit> claimed = Visit::claimToResume(options.resume);
    if (!claimed) return claimed.error();
    RunResult<ResumePoint> point = readResumePoint(options.resume, recording);
    if (!point) return point.error();
    return LiveTarget{std::move(claimed).value(), recording, std::move(point).value(), std::nullopt};
}

// A resume, once the scene has loaded: the scene checked, the records that the replay writes again cleared and
// started, the recording going on, and the summary the visit started with taken up again.
RunStatus prepareResume(LiveTarget& target, const VisitSummary& loaded) {
    const std::filesystem::path& folder = target.visit.folder();
    if (RunStatus same = sameScene(*target.resume, folder, loaded); !same) return same.error();
    if (RunStatus cleared = clearReplayedRecords(folder); !cleared) return cleared.error();
    if (RunStatus opened = target.visit.openRecords(); !opened) return opened.error();
    codec::Result<visit::VisitRecorder> recorder = visit::VisitRecorder::resume(
        target.recording, target.resume->recordingBytes,
        fmt::format("resumed on {}: the frames above were replayed, the ones below are live",
                    isoTime(target.visit.start())));
    if (!recorder) return unrecorded(recorder.error());
    target.recorder.emplace(std::move(recorder).value());
    target.visit.summary() = target.resume->started;
    target.visit.summary().end = VisitEnd::Running;
    return {};
}

// visit.json as the visit starts: a new visit's, written here, or the resumed visit's own.
RunStatus startVisit(LiveTarget& target, const PlayOptions& options, const engine::Scene& scene) {
    VisitSummary loaded =
        startSummary(options.scene, target.recording.string(), options.labels, scene, target.visit.start());
    loaded.sampleRate = options.study.sampleRate;
    if (target.resume) return prepareResume(target, loaded);
    target.visit.summary() = std::move(loaded);
    return target.visit.writeStarted();
}

// The recorded frames replayed unseen, which is quicker than drawing them, and the gap marked in the records;
// visit.json then names the resume.
RunStatus replayResumed(Session& session, LiveVisit& live, LiveTarget& target) {
    engine::render::Renderer* renderer = session.renderer();
    const bool drawing = renderer && renderer->drawFrames;
    if (renderer) renderer->drawFrames = false;
    RunStatus replayed = live.replay(std::move(target.resume->frames));
    if (renderer) renderer->drawFrames = drawing;
    if (!replayed) return replayed;
    target.visit.study().resumed();
    target.visit.summary().resumed.push_back(
        {live.playback().frames, live.playback().seconds.value(), isoTime(target.visit.start())});
    if (RunStatus written = target.visit.writeStarted(); !written) session.world().log().error(written.error().message);
    return {};
}

// The visit's frames, a resume's replayed ones first; the failure that stopped them, if one did.
RunStatus playFrames(Session& session, LiveFrames& frames, LiveTarget& target, LiveVisit& live) {
    if (target.resume) {
        if (RunStatus replayed = replayResumed(session, live, target); !replayed) return replayed;
        frames.attach(session.world());
    }
    return live.play(frames, *target.recorder);
}

// The recording handed to the OS, and its line in the list of the results.
RunStatus finishRecording(visit::VisitRecorder& recorder, const std::filesystem::path& folder, uint64_t frames,
                          std::ostream& out) {
    if (const codec::Status recorded = recorder.finish(); !recorded) return unrecorded(recorded.error());
    const std::filesystem::path& recording = recorder.file();
    fmt::print(out, "  {}  {} frames\n",
               (recording.parent_path() == folder ? recording.filename() : recording).string(), frames);
    return {};
}

SessionOptions sessionOptions(const PlayOptions& options, const PlayDriver& driver) {
    SessionOptions chosen = driver.session;
    chosen.scenesDirectory = options.scenesDirectory;
    chosen.planogram = options.planogram;
    chosen.keepLog = true;
    return chosen;
}

// The live visit played and its results written; the errors logged, or why the visit could not go on.
RunResult<int> playLive(const PlayOptions& options, const PlayDriver& driver, std::ostream& out, std::ostream& err) {
    if (driver.session.graphics == Graphics::Window && !engine::render::displayAvailable())
        return RunFailure{ExitCode::OutputFailed,
                          "aisle play needs a display: neither DISPLAY nor WAYLAND_DISPLAY is set"};
    RunResult<LiveTarget> claimed = options.resume.empty() ? newVisit(options) : resumedVisit(options);
    if (!claimed) return claimed.error();
    LiveTarget& target = claimed.value();
    const auto session = Session::open(sessionOptions(options, driver), out, err);
    if (!session) return RunFailure{ExitCode::OutputFailed, {}};
    assert(session->audio() && "session::runPlay(): the driver's session has no audio");
    engine::World& world = session->world();
    const std::unique_ptr<LiveFrames> frames = driver.frames(*session);
    frames->attach(world);
    if (!session->loadScene(options.scene)) return RunFailure{ExitCode::LoadFailed, {}};
    if (RunStatus started = startVisit(target, options, world.scene()); !started) return started.error();
    study::StudySettings settings = options.study;
    settings.sampleRate = target.visit.summary().sampleRate.value_or(settings.sampleRate);
    target.visit.listen(world, settings);
    LiveVisit live(world, *session->audio(), target.visit);
    const RunStatus played = playFrames(*session, *frames, target, live);
    RunResult<VisitOutcome> outcome =
        target.visit.finish(*session, live.playback(), {options.width, options.height}, out);
    if (!outcome) return outcome.error();
    if (!played) return played.error();
    const RunStatus recorded =
        finishRecording(*target.recorder, target.visit.folder(), outcome.value().run.frames, out);
    if (!recorded) return recorded.error();
    return session->printer().errors();
}

}  // namespace

ExitCode runPlay(const PlayOptions& options, std::ostream& out, std::ostream& err) {
    const PlayDriver window{.session = {.graphics = Graphics::Window,
                                        .width = options.width,
                                        .height = options.height,
                                        .title = "Aisle: " + options.scene,
                                        .audio = Audio::Device},
                            .frames = [](Session& session) -> std::unique_ptr<LiveFrames> {
                                return std::make_unique<WindowFrames>(*session.context());
                            }};
    return runPlay(options, window, out, err);
}

ExitCode runPlay(const PlayOptions& options, const PlayDriver& driver, std::ostream& out, std::ostream& err) {
    return exitCode(playLive(options, driver, out, err), err);
}

}  // namespace session
