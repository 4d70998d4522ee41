/*
 * Runs a scripted visit from start to finish without drawing frames and leaves its results in a
 * folder. The folder is prepared first, then a session with lockstep audio and a kept log is
 * opened and the scene loaded. The script is played while the study and cart records follow the
 * world, and the outcome is taken before the session closes. Only then are the counts read and the
 * result files written, so they cover the teardown too.
 */
#include "session/VisitRun.h"

#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "session/CartRecord.h"
#include "session/ResultsFolder.h"
#include "session/VisitPlayback.h"
#include "session/VisitResults.h"
#include "session/VisitSummary.h"
#include "session/visit/VisitScript.h"
#include "store/shoppingCart.h"
#include "study/StudyRecord.h"

namespace session {

namespace {

// Every cart of the scene, active or not, in scene order.
std::vector<store::shoppingCart*> cartsOf(const engine::Scene& scene) {
    std::vector<store::shoppingCart*> carts;
    for (engine::SceneObject* root : scene.roots())
        for (store::shoppingCart* cart : root->getComponentsInChildren<store::shoppingCart>(true))
            carts.push_back(cart);
    return carts;
}

// What has to outlive the world: the frame rate actually used and the outcome, both returned by
// value.
struct PlayedVisit {
    int fps = 0;
    VisitOutcome outcome;
};

// Plays the script in the session's scene; the exit code instead when the script does not load or
// the results folder does not take the study records.
std::variant<PlayedVisit, ExitCode> play(Session& session, const VisitRunOptions& options, std::ostream& err) {
    engine::World& world = session.world();
    // The script is checked against the loaded scene before the study files are opened, so a bad
    // script ends the run without touching them.
    std::optional<visit::VisitScript> script = loadVisitScript(options.script, world.scene(), err);
    if (!script) return ExitCode::LoadFailed;
    codec::Result<study::StudyFiles> files = study::StudyFiles::open(options.out);
    if (!files) {
        fmt::print(err, "[error] {}: the results folder cannot be written\n", files.error().message());
        return ExitCode::BadCommandLine;
    }
    study::StudyRecord study(world, std::move(files).value(), options.study);
    // The caller's rate wins over the script's, and the default applies when neither gives one:
    // with no option and a script at 30, the visit plays at 30.
    const int fps = options.fps.value_or(script->fps().value_or(VisitRunOptions::kDefaultFps));
    const std::vector<store::shoppingCart*> carts = cartsOf(world.scene());
    // The carts all get the same points file, and they get it before the first frame is played.
    for (store::shoppingCart* cart : carts) cart->pointFilePath = (options.out / kPointsFile).string();
    // Only the first cart in scene order is recorded; a scene without carts passes null, and the
    // visit is still played.
    const CartRecord record(world, carts.empty() ? nullptr : carts.front());
    // The script is moved away here, so its rate had to be read above. Dereferencing audio()
    // relies on runVisit opening the session with Audio::Lockstep, since it is null with
    // Audio::None.
    const Playback playback = playVisit(world, *session.audio(), std::move(*script), fps, &study);
    return PlayedVisit{fps, takeOutcome(world, playback, record, {options.width, options.height})};
}

}  // namespace

ExitCode runVisit(const VisitRunOptions& options, std::ostream& out, std::ostream& err) {
    if (auto problem = prepareResultsFolder(options.out)) {
        fmt::print(err, "[error] {}\n", problem->message);
        return problem->code;
    }
    const auto session = Session::open({.scenesDirectory = options.scenesDirectory,
                                        .purpose = "visit",
                                        .width = options.width,
                                        .height = options.height,
                                        .drawFrames = false,
                                        .audio = Audio::Lockstep,
                                        .keepLog = true},
                                       out, err);
    if (!session) return ExitCode::OutputFailed;
    if (!session->loadScene(options.scene)) return ExitCode::LoadFailed;
    std::variant<PlayedVisit, ExitCode> played = play(*session, options, err);
    if (const ExitCode* code = std::get_if<ExitCode>(&played)) return *code;
    PlayedVisit* visit = &std::get<PlayedVisit>(played);
    // Closing comes after play() has returned, when its records built on the world are gone, and
    // before the counts are read, so that messages logged during teardown are in the summary and
    // the kept log.
    session->close();
    const LogPrinter& printer = session->printer();
    const VisitSummary summary{.scene = options.scene,
                               .script = options.script.string(),
                               .fps = visit->fps,
                               .frames = visit->outcome.run.frames,
                               .seconds = visit->outcome.run.simulatedSeconds,
                               .cart = visit->outcome.cart,
                               .warnings = printer.warnings(),
                               .errors = printer.errors()};
    const std::vector<std::string> failures =
        writeResults(options.out, visit->outcome, visitJson(summary), session->log());
    // Each failed file gets its own line before the run gives up, not just the first.
    for (const std::string& failure : failures) fmt::print(err, "[error] {}\n", failure);
    if (!failures.empty()) return ExitCode::OutputFailed;
    printResults(out, options.out, visit->outcome, session->log());
    printRunSummary(out, visit->outcome.run, printer);
    return printer.errors() == 0 ? ExitCode::Ok : ExitCode::RunErrors;
}

}  // namespace session
