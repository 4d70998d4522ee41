#include "session/visit/VisitRun.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include "engine/Scene.h"
#include "session/run/ResultsFolder.h"
#include "session/visit/CartRecord.h"
#include "session/visit/FollowCarts.h"
#include "session/visit/VisitPlayback.h"
#include "session/visit/VisitResults.h"
#include "session/visit/VisitScript.h"
#include "session/visit/VisitSummary.h"
#include "study/StudyRecord.h"

namespace session {

namespace {

struct PlayedVisit {
    VisitSummary summary;  // as written at the start
    VisitOutcome outcome;
};

// Plays the script in the session's scene, visit.json saying "running" before the first frame; none
// after an error on `err` when the script does not load (`refusal` LoadFailed) or visit.json cannot be
// written (OutputFailed).
std::optional<PlayedVisit> play(Session& session, const VisitRunOptions& options, const std::filesystem::path& folder,
                                const WallTime& start, std::ostream& err, ExitCode& refusal) {
    engine::World& world = session.world();
    refusal = ExitCode::LoadFailed;
    std::optional<visit::VisitScript> script = loadVisitScript(options.script, world.scene(), err);
    if (!script) return std::nullopt;
    codec::Result<study::StudyFiles> files = study::StudyFiles::open(folder);
    if (!files) {
        fmt::print(err, "[error] {}: the results folder cannot be written\n", files.error().message());
        refusal = ExitCode::BadCommandLine;
        return std::nullopt;
    }
    study::StudyRecord study(world, std::move(files).value(), options.study);
    PlayedVisit visit{startSummary(options.scene, options.script.string(), options.labels, world.scene(), start), {}};
    visit.summary.fps = options.fps.value_or(script->fps().value_or(VisitRunOptions::kDefaultFps));
    std::unique_ptr<CartRecord> carts;
    followCarts(world, folder, carts);
    visit.summary.cart = carts ? carts->summary() : std::nullopt;
    const LogPrinter& printer = session.printer();
    visit.summary.warnings = printer.warnings();
    visit.summary.errors = printer.errors();
    if (const codec::Status written = writeStartedJson(folder, visit.summary); !written) {
        fmt::print(err, "[error] {}\n", written.error().message());
        refusal = ExitCode::OutputFailed;
        return std::nullopt;
    }
    const Playback playback = playVisit(world, *session.audio(), std::move(*script), visit.summary.fps, &study,
                                        [&] { followCarts(world, folder, carts); });
    const CartRecord none(world, nullptr);
    visit.outcome = takeOutcome(world, playback, carts ? *carts : none, {options.width, options.height});
    return visit;
}

}  // namespace

ExitCode runVisit(const VisitRunOptions& options, std::ostream& out, std::ostream& err) {
    const std::optional<WallTime> start = visitStartTime(err);
    if (!start) return ExitCode::BadCommandLine;
    const std::filesystem::path folder =
        options.out.empty() ? visitFolderName(kResultsRoot, options.scene, options.labels, *start) : options.out;
    const std::variant<ResultsFolder, FolderProblem> claim = ResultsFolder::claim(folder);
    if (const auto* problem = std::get_if<FolderProblem>(&claim)) {
        fmt::print(err, "[error] {}\n", problem->message);
        return problem->code;
    }
    const auto session = Session::open({.scenesDirectory = options.scenesDirectory,
                                        .planogram = options.planogram,
                                        .purpose = "visit",
                                        .width = options.width,
                                        .height = options.height,
                                        .drawFrames = false,
                                        .audio = Audio::Lockstep,
                                        .keepLog = true},
                                       out, err);
    if (!session) return ExitCode::OutputFailed;
    if (!session->loadScene(options.scene)) return ExitCode::LoadFailed;
    ExitCode refusal = ExitCode::Ok;
    std::optional<PlayedVisit> visit = play(*session, options, folder, *start, err, refusal);
    if (!visit) return refusal;
    session->close();
    const LogPrinter& printer = session->printer();
    const std::vector<std::string> failures =
        writeResults(folder, visit->outcome, endedJson(std::move(visit->summary), visit->outcome, printer),
                     session->log());
    for (const std::string& failure : failures) fmt::print(err, "[error] {}\n", failure);
    if (!failures.empty()) return ExitCode::OutputFailed;
    printResults(out, folder, visit->outcome, session->log());
    printRunSummary(out, visit->outcome.run, printer);
    return printer.errors() == 0 ? ExitCode::Ok : ExitCode::RunErrors;
}

}  // namespace session
