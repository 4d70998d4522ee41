#include "session/PlayRun.h"

#include <cassert>
#include <exception>
#include <memory>
#include <optional>
#include <ostream>
#include <variant>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/render/GraphicsContext.h"
#include "session/WindowFrames.h"
#include "session/run/ResultsFolder.h"
#include "session/run/WallTime.h"
#include "session/visit/CartRecord.h"
#include "session/visit/FollowCarts.h"
#include "session/visit/LiveVisit.h"
#include "session/visit/VisitPlayback.h"
#include "session/visit/VisitRecorder.h"
#include "session/visit/VisitResults.h"
#include "session/visit/VisitResume.h"
#include "session/visit/VisitRun.h"
#include "session/visit/VisitSummary.h"
#include "study/StudyRecord.h"

namespace session {

namespace {

// Where the visit's results and recording go: a new folder, or the folder of the visit resumed.
struct PlayTarget {
    std::filesystem::path folder;
    std::filesystem::path recording;
    std::optional<ResumePoint> resume;
    std::optional<ResultsFolder> claim;  // held for the whole visit
};

// The folder claimed for this run, or none after one error on `err`.
std::optional<ResultsFolder> claimFolder(const std::filesystem::path& folder, bool resuming, std::ostream& err) {
    std::variant<ResultsFolder, FolderProblem> claimed =
        resuming ? ResultsFolder::claimToResume(folder) : ResultsFolder::claim(folder);
    if (const auto* problem = std::get_if<FolderProblem>(&claimed)) {
        fmt::print(err, "[error] {}\n", problem->message);
        return std::nullopt;
    }
    return std::move(std::get<ResultsFolder>(claimed));
}

// The folder given, or a new one under results/<scene>/ named as a visit run names it, claimed as a visit
// run's is; or the folder to resume, claimed and checked. None after one error on `err`.
std::optional<PlayTarget> playTarget(const PlayOptions& options, const WallTime& start, std::ostream& err) {
    if (!options.resume.empty()) {
        const std::filesystem::path recording =
            options.record.empty() ? options.resume / kRecordingFile : options.record;
        std::optional<ResultsFolder> claim = claimFolder(options.resume, true, err);
        if (!claim) return std::nullopt;
        std::optional<ResumePoint> point = readResumePoint(options.resume, recording, err);
        if (!point) return std::nullopt;
        return PlayTarget{options.resume, recording, std::move(point), std::move(claim)};
    }
    const std::filesystem::path folder =
        options.out.empty() ? visitFolderName(kResultsRoot, options.scene, options.labels, start) : options.out;
    std::optional<ResultsFolder> claim = claimFolder(folder, false, err);
    if (!claim) return std::nullopt;
    return PlayTarget{folder, options.record.empty() ? folder / kRecordingFile : options.record, std::nullopt,
                      std::move(claim)};
}

std::optional<study::StudyFiles> openStudyFiles(const std::filesystem::path& folder, std::ostream& err) {
    codec::Result<study::StudyFiles> files = study::StudyFiles::open(folder);
    if (!files) {
        fmt::print(err, "[error] {}: the results folder cannot be written\n", files.error().message());
        return std::nullopt;
    }
    return std::move(files).value();
}

// A new recording, or the resumed one going on after its last complete frame; none after one error.
std::unique_ptr<visit::VisitRecorder> startRecorder(const PlayTarget& target, const WallTime& start,
                                                    std::ostream& err) {
    try {
        if (!target.resume) return std::make_unique<visit::VisitRecorder>(target.recording, PlayOptions::kRecordingFps);
        return visit::VisitRecorder::resume(
            target.recording, target.resume->recordingBytes,
            fmt::format("resumed on {}: the frames above were replayed, the ones below are live", isoTime(start)));
    } catch (const std::exception& e) {
        fmt::print(err, "[error] cannot record the visit: {}\n", e.what());
        return nullptr;
    }
}

// A resume, after the scene has loaded: the scene checked, the records that the replay writes again
// cleared and started, the recording going on. None after one error on `err`, with the exit code in `code`.
std::optional<study::StudyFiles> prepareResume(const PlayTarget& target, const VisitSummary& loaded,
                                               const WallTime& start, std::unique_ptr<visit::VisitRecorder>& recorder,
                                               ExitCode& code, std::ostream& err) {
    code = ExitCode::BadCommandLine;
    if (!sameScene(*target.resume, target.folder, loaded, err) || !clearReplayedRecords(target.folder, err))
        return std::nullopt;
    std::optional<study::StudyFiles> files = openStudyFiles(target.folder, err);
    if (!files) return std::nullopt;
    code = ExitCode::OutputFailed;
    if (!(recorder = startRecorder(target, start, err))) return std::nullopt;
    return files;
}

// visit.json, the heatmap, the points and the log of the visit in the folder, once the session is closed;
// false after an error per file.
bool writePlayResults(Session& session, const std::filesystem::path& folder, VisitSummary summary,
                      const VisitOutcome& outcome, std::ostream& out, std::ostream& err) {
    session.close();
    const std::vector<std::string> failures =
        writeResults(folder, outcome, endedJson(std::move(summary), outcome, session.printer()), session.log());
    for (const std::string& failure : failures) fmt::print(err, "[error] {}\n", failure);
    if (failures.empty()) printResults(out, folder, outcome, session.log());
    return failures.empty();
}

// The recorded frames replayed unseen, which is quicker than drawing them, and the gap marked in the records.
void replayResumed(Session& session, LiveVisit& visit, study::StudyRecord& study, ResumePoint& point,
                   VisitSummary& summary, const WallTime& start) {
    engine::render::Renderer* renderer = session.renderer();
    const bool drawing = renderer && renderer->drawFrames;
    if (renderer) renderer->drawFrames = false;
    visit.replay(std::move(point.frames));
    if (renderer) renderer->drawFrames = drawing;
    study.resumed();
    summary.resumed.push_back({visit.playback().frames, visit.playback().seconds.value(), isoTime(start)});
}

struct PlayedLive {
    VisitOutcome outcome;
    std::optional<std::string> stopped;  // the failure that stopped the visit
};

// The visit's frames, a resume's replayed ones first, heard by its records. The outcome is taken while
// the records still listen to the world, and they go before the session closes the world.
PlayedLive playFrames(Session& session, LiveFrames& frames, PlayTarget& target, study::StudyFiles files,
                      const study::StudySettings& settings, visit::VisitRecorder& recorder, VisitSummary& summary,
                      const PlayOptions& options, const WallTime& start) {
    engine::World& world = session.world();
    std::unique_ptr<CartRecord> carts;
    followCarts(world, target.folder, carts);
    study::StudyRecord study(world, std::move(files), settings);
    LiveVisit visit(world, *session.audio(), study, [&] { followCarts(world, target.folder, carts); });
    PlayedLive played;
    try {
        if (target.resume) {
            replayResumed(session, visit, study, *target.resume, summary, start);
            if (const codec::Status written = writeStartedJson(target.folder, summary); !written)
                world.log().error(written.error().message());
            frames.attach(world);
        }
        visit.play(frames, recorder);
    } catch (const std::exception& e) {
        study.finish("stopped", e.what());
        played.stopped = e.what();
    }
    Playback playback = visit.playback();
    if (played.stopped) playback.end = VisitEnd::Failed;
    const CartRecord none(world, nullptr);
    played.outcome = takeOutcome(world, playback, carts ? *carts : none, {options.width, options.height});
    return played;
}

}  // namespace

ExitCode runPlay(const PlayOptions& options, std::ostream& out, std::ostream& err) {
    if (!engine::render::displayAvailable()) {
        fmt::print(err, "[error] aisle play needs a display: neither DISPLAY nor WAYLAND_DISPLAY is set\n");
        return ExitCode::OutputFailed;
    }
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
    // A new visit's results and recording are started before the window opens, so a folder that cannot
    // take them fails at once; a resume is checked as far as it can be before the scene is loaded.
    const std::optional<WallTime> start = visitStartTime(err);
    if (!start) return ExitCode::BadCommandLine;
    std::optional<PlayTarget> target = playTarget(options, *start, err);
    if (!target) return ExitCode::BadCommandLine;
    std::optional<study::StudyFiles> files;
    std::unique_ptr<visit::VisitRecorder> recorder;
    if (!target->resume) {
        if (!(files = openStudyFiles(target->folder, err))) return ExitCode::BadCommandLine;
        if (!(recorder = startRecorder(*target, *start, err))) return ExitCode::OutputFailed;
    }
    SessionOptions sessionOptions = driver.session;
    sessionOptions.scenesDirectory = options.scenesDirectory;
    sessionOptions.planogram = options.planogram;
    sessionOptions.keepLog = true;
    const auto session = Session::open(sessionOptions, out, err);
    if (!session) return ExitCode::OutputFailed;
    assert(session->audio() && "session::runPlay(): the driver's session has no audio");
    engine::World& world = session->world();
    const std::unique_ptr<LiveFrames> frames = driver.frames(*session);
    frames->attach(world);
    if (!session->loadScene(options.scene)) return ExitCode::LoadFailed;
    VisitSummary summary =
        startSummary(options.scene, target->recording.string(), options.labels, world.scene(), *start);
    summary.sampleRate = options.study.sampleRate;
    study::StudySettings settings = options.study;
    if (target->resume) {
        ExitCode refusal = ExitCode::Ok;
        if (!(files = prepareResume(*target, summary, *start, recorder, refusal, err))) return refusal;
        summary = target->resume->started;
        summary.end = VisitEnd::Running;
        settings.sampleRate = summary.sampleRate.value_or(settings.sampleRate);
    } else if (const codec::Status written = writeStartedJson(target->folder, summary); !written) {
        fmt::print(err, "[error] {}\n", written.error().message());
        return ExitCode::OutputFailed;
    }
    const PlayedLive played =
        playFrames(*session, *frames, *target, std::move(*files), settings, *recorder, summary, options, *start);
    if (!writePlayResults(*session, target->folder, std::move(summary), played.outcome, out, err))
        return ExitCode::OutputFailed;
    if (played.stopped) {
        fmt::print(err, "[error] the visit stopped: {}\n", *played.stopped);
        return ExitCode::RunErrors;
    }
    try {
        recorder->finish();
    } catch (const std::exception& e) {
        fmt::print(err, "[error] cannot record the visit: {}\n", e.what());
        return ExitCode::OutputFailed;
    }
    const std::filesystem::path& recording = recorder->file();
    fmt::print(out, "  {}  {} frames\n",
               (recording.parent_path() == target->folder ? recording.filename() : recording).string(),
               played.outcome.run.frames);
    return session->printer().errors() == 0 ? ExitCode::Ok : ExitCode::RunErrors;
}

}  // namespace session
