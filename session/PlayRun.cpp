#include "session/PlayRun.h"

#include <exception>
#include <memory>
#include <optional>
#include <ostream>

#include <SDL.h>
#include <fmt/format.h>
#include <fmt/ostream.h>

#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/GraphicsContext.h"
#include "platform/MouseCursor.h"
#include "session/LiveInput.h"
#include "session/visit/VisitRecorder.h"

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

// Frames are timed here rather than inside the world, so that a recording holds the very time each
// frame was stepped with. The first frame lasts 0 s, as in a clock-timed world. The audio hears of every
// frame's end, so that its mix follows the world's clock while a capture sequence fixes the frame rate.
void runFrames(engine::World& world, engine::render::GraphicsContext& context, LiveInput& input,
               engine::audio::AudioSystem& audio, visit::VisitRecorder* recorder) {
    engine::SteadyClock clock;
    std::optional<double> last;
    std::optional<bool> relative;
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
        context.swap();
    }
}

}  // namespace

ExitCode runPlay(const PlayOptions& options, std::ostream& out, std::ostream& err) {
    if (!engine::render::displayAvailable()) {
        fmt::print(err, "[error] aisle play needs a display: neither DISPLAY nor WAYLAND_DISPLAY is set\n");
        return ExitCode::OutputFailed;
    }
    // The record file is started before the window opens, so a folder that cannot take it fails at once.
    std::unique_ptr<visit::VisitRecorder> recorder;
    try {
        if (!options.record.empty())
            recorder = std::make_unique<visit::VisitRecorder>(options.record, PlayOptions::kRecordingFps);
    } catch (const std::exception& e) {
        fmt::print(err, "[error] cannot record the visit: {}\n", e.what());
        return ExitCode::OutputFailed;
    }
    const auto session = Session::open({.scenesDirectory = options.scenesDirectory,
                                        .graphics = Graphics::Window,
                                        .width = options.width,
                                        .height = options.height,
                                        .title = "Aisle: " + options.scene,
                                        .audio = Audio::Device},
                                       out, err);
    if (!session) return ExitCode::OutputFailed;
    auto live = std::make_unique<LiveInput>(session->context()->drawableSize().height);
    LiveInput& input = *live;
    session->world().input().setSource(std::move(live));
    if (!session->loadScene(options.scene)) return ExitCode::LoadFailed;
    try {
        runFrames(session->world(), *session->context(), input, *session->audio(), recorder.get());
    } catch (const std::exception& e) {
        // A recording cut short is not a visit that replays to its end: it keeps no name.
        fmt::print(err, "[error] the visit stopped: {}{}\n", e.what(),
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
