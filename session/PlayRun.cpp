#include "session/PlayRun.h"

#include <exception>
#include <memory>
#include <optional>
#include <ostream>

#include <SDL.h>
#include <fmt/format.h>
#include <fmt/ostream.h>

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/GraphicsContext.h"
#include "platform/MouseCursor.h"
#include "session/CartRecord.h"
#include "session/LiveInput.h"
#include "session/ResultsFolder.h"
#include "session/VisitPlayback.h"
#include "session/VisitResults.h"
#include "session/VisitRun.h"
#include "session/VisitSummary.h"
#include "session/WallTime.h"
#include "session/visit/VisitRecorder.h"
#include "store/shoppingCart.h"
#include "study/StudyRecord.h"

namespace session {

namespace {

// Mouse look catches the mouse; a scene that asks for the cursor (platform::MouseCursor) gets it shown
// and free. Asked before every frame, since a frame may load another scene.
void setMouseMode(engine::World& world, std::optional<bool>& relative) {
    const bool wanted = !platform::MouseCursor::wanted(world);
    if (relative == wanted) return;
    SDL_SetRelativeMouseMode(wanted ? SDL_TRUE : SDL_FALSE);
    relative = wanted;
}

// Every cart of the scene saves its samples into the results folder, and the record hears the first
// one from now on, so that its samples outlive the scene.
void followCarts(engine::World& world, const std::filesystem::path& folder, std::unique_ptr<CartRecord>& record) {
    store::shoppingCart* first = nullptr;
    for (engine::SceneObject* root : world.scene().roots())
        for (store::shoppingCart* cart : root->getComponentsInChildren<store::shoppingCart>(true)) {
            cart->pointFilePath = (folder / kPointsFile).string();
            if (!first) first = cart;
        }
    if (first) record = std::make_unique<CartRecord>(world, first);
}

// The folder given, or a new one under results/<scene>/ named as a visit run names it; prepared as a visit
// run's is, and its study files started. None after one error on `err`, with the exit code in `code`.
std::optional<study::StudyFiles> openResults(const PlayOptions& options, const WallTime& start,
                                             std::filesystem::path& folder, ExitCode& code, std::ostream& err) {
    folder = options.out.empty() ? visitFolderName(kResultsRoot, options.scene, options.labels, start) : options.out;
    if (auto problem = prepareResultsFolder(folder)) {
        fmt::print(err, "[error] {}\n", problem->message);
        code = problem->code;
        return std::nullopt;
    }
    codec::Result<study::StudyFiles> files = study::StudyFiles::open(folder);
    if (!files) {
        fmt::print(err, "[error] {}: the results folder cannot be written\n", files.error().message());
        code = ExitCode::BadCommandLine;
        return std::nullopt;
    }
    return std::move(files).value();
}

// Frames are timed here rather than inside the world, so that a recording holds the very time each
// frame was stepped with. The first frame lasts 0 s, as in a clock-timed world. The audio hears of every
// frame's end, so that its mix follows the world's clock while a capture sequence fixes the frame rate.
// The frames played, and how the visit ended: the scene quitting (by the back key or otherwise) or the window
// closing, which is a quit too.
Playback runFrames(engine::World& world, engine::render::GraphicsContext& context, LiveInput& input,
                   engine::audio::AudioSystem& audio, visit::VisitRecorder* recorder, study::StudyRecord& study,
                   const std::filesystem::path& folder, std::unique_ptr<CartRecord>& carts) {
    engine::SteadyClock clock;
    std::optional<double> last;
    std::optional<bool> relative;
    Playback playback;
    bool backKey = false;
    while (!world.quitRequested() && !input.closeRequested()) {
        setMouseMode(world, relative);
        context.pollEvents([&input](const SDL_Event& event) { input.handle(event); });
        input.setWindowHeight(context.drawableSize().height);
        const double now = clock.now();
        const double frameSeconds = last ? now - *last : 0.0;
        last = now;
        if (recorder)
            recorder->step(world, frameSeconds);
        else
            world.step(frameSeconds);
        audio.frameEnded();
        playback.seconds.add(frameSeconds);
        ++playback.frames;
        backKey = world.input().keyUp(engine::Key::Escape);
        if (study.frameEnded()) followCarts(world, folder, carts);
        context.swap();
    }
    playback.end = world.quitRequested() && backKey ? VisitEnd::BackKey : VisitEnd::Quit;
    study.finish("quit", world.quitRequested() ? "scene" : "window");
    return playback;
}

// visit.json, the heatmap, the points and the log of the visit in the folder; false after an error per file.
bool writePlayResults(Session& session, const std::filesystem::path& folder, VisitSummary summary,
                      const Playback& playback, const CartRecord* carts, const PlayOptions& options, std::ostream& out,
                      std::ostream& err) {
    const CartRecord none(session.world(), nullptr);
    const VisitOutcome outcome =
        takeOutcome(session.world(), playback, carts ? *carts : none, {options.width, options.height});
    session.close();
    const std::vector<std::string> failures =
        writeResults(folder, outcome, endedJson(std::move(summary), outcome, session.printer()), session.log());
    for (const std::string& failure : failures) fmt::print(err, "[error] {}\n", failure);
    if (failures.empty()) printResults(out, folder, outcome, session.log());
    return failures.empty();
}

}  // namespace

ExitCode runPlay(const PlayOptions& options, std::ostream& out, std::ostream& err) {
    if (!engine::render::displayAvailable()) {
        fmt::print(err, "[error] aisle play needs a display: neither DISPLAY nor WAYLAND_DISPLAY is set\n");
        return ExitCode::OutputFailed;
    }
    // The results and the record file are started before the window opens, so a folder that cannot take
    // them fails at once.
    const std::optional<WallTime> start = visitStartTime(err);
    if (!start) return ExitCode::BadCommandLine;
    std::filesystem::path folder;
    ExitCode code = ExitCode::Ok;
    std::optional<study::StudyFiles> files = openResults(options, *start, folder, code, err);
    if (!files) return code;
    std::unique_ptr<visit::VisitRecorder> recorder;
    try {
        if (!options.record.empty())
            recorder = std::make_unique<visit::VisitRecorder>(options.record, PlayOptions::kRecordingFps);
    } catch (const std::exception& e) {
        fmt::print(err, "[error] cannot record the visit: {}\n", e.what());
        return ExitCode::OutputFailed;
    }
    const auto session = Session::open({.scenesDirectory = options.scenesDirectory,
                                        .planogram = options.planogram,
                                        .graphics = Graphics::Window,
                                        .width = options.width,
                                        .height = options.height,
                                        .title = "Aisle: " + options.scene,
                                        .audio = Audio::Device,
                                        .keepLog = true},
                                       out, err);
    if (!session) return ExitCode::OutputFailed;
    auto live = std::make_unique<LiveInput>(session->context()->drawableSize().height);
    LiveInput& input = *live;
    session->world().input().setSource(std::move(live));
    if (!session->loadScene(options.scene)) return ExitCode::LoadFailed;
    std::unique_ptr<CartRecord> carts;
    followCarts(session->world(), folder, carts);
    VisitSummary summary =
        startSummary(options.scene, options.record.string(), options.labels, session->world().scene(), *start);
    if (const codec::Status written = writeStartedJson(folder, summary); !written) {
        fmt::print(err, "[error] {}\n", written.error().message());
        return ExitCode::OutputFailed;
    }
    study::StudyRecord study(session->world(), std::move(*files), options.study);
    Playback playback;
    std::optional<std::string> stopped;
    try {
        playback = runFrames(session->world(), *session->context(), input, *session->audio(), recorder.get(), study,
                             folder, carts);
    } catch (const std::exception& e) {
        study.finish("stopped", e.what());
        playback.end = VisitEnd::Failed;
        stopped = e.what();
    }
    if (!writePlayResults(*session, folder, std::move(summary), playback, carts.get(), options, out, err))
        return ExitCode::OutputFailed;
    if (stopped) {
        // A recording cut short is not a visit that replays to its end: it keeps no name.
        fmt::print(err, "[error] the visit stopped: {}{}\n", *stopped,
                   recorder ? fmt::format("; {} was not kept", options.record.string()) : "");
        return ExitCode::RunErrors;
    }
    try {
        if (recorder) recorder->finish();
    } catch (const std::exception& e) {
        fmt::print(err, "[error] cannot record the visit: {}\n", e.what());
        return ExitCode::OutputFailed;
    }
    return session->printer().errors() == 0 ? ExitCode::Ok : ExitCode::RunErrors;
}

}  // namespace session
