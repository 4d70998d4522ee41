#include "app/PlayCommand.h"

#include <exception>
#include <memory>
#include <ostream>

#include <SDL.h>
#include <fmt/format.h>
#include <fmt/ostream.h>

#include "app/AppTypes.h"
#include "app/LiveInput.h"
#include "app/LogPrinter.h"
#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Renderer.h"

namespace app {

namespace {

void runFrames(engine::World& world, engine::render::GraphicsContext& context, LiveInput& input) {
    while (!world.quitRequested() && !input.closeRequested()) {
        context.pollEvents([&input](const SDL_Event& event) { input.handle(event); });
        input.setWindowHeight(context.drawableSize().height);
        world.step();
        context.swap();
    }
}

}  // namespace

ExitCode runPlay(const PlayOptions& options, std::ostream& out, std::ostream& err) {
    if (!engine::render::displayAvailable()) {
        fmt::print(err, "[error] aisle play needs a display: neither DISPLAY nor WAYLAND_DISPLAY is set\n");
        return ExitCode::OutputFailed;
    }
    LogPrinter log(out, err);
    engine::World world({.scenesDirectory = options.scenesDirectory, .consoleLog = false});
    world.log().addSink(log);
    registerAppTypes(world.types());
    std::unique_ptr<engine::render::GraphicsContext> context;
    try {
        context = engine::render::createGraphicsContext(
            {.width = options.width, .height = options.height, .title = "Aisle: " + options.scene, .log = &world.log()});
    } catch (const std::exception& e) {
        fmt::print(err, "[error] cannot open a window: {}\n", e.what());
        return ExitCode::OutputFailed;
    }
    engine::render::Renderer renderer(world, *context);
    engine::audio::AudioSystem audio(world);
    auto live = std::make_unique<LiveInput>();
    LiveInput& input = *live;
    world.input().setSource(std::move(live));
    if (!world.scenes().loadScene(options.scene)) return ExitCode::LoadFailed;
    SDL_SetRelativeMouseMode(SDL_TRUE);
    runFrames(world, *context, input);
    return log.errors() == 0 ? ExitCode::Ok : ExitCode::RunErrors;
}

}  // namespace app
