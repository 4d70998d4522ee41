#include "app/HeadlessRun.h"

#include <cassert>
#include <cmath>
#include <memory>
#include <optional>
#include <ostream>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include "app/AppTypes.h"
#include "app/HeadlessContext.h"
#include "app/LogPrinter.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Renderer.h"

namespace app {

namespace {

constexpr int kContextWidth = 1280;
constexpr int kContextHeight = 720;

RunReport stepScene(engine::World& world, const HeadlessRunOptions& options) {
    const uint64_t budget = frameBudget(options.seconds, options.fps);
    const double frameSeconds = 1.0 / options.fps;
    uint64_t frames = 0;
    for (; frames < budget && !world.quitRequested(); ++frames) world.step(frameSeconds);
    return {world.scene().name(), frames, world.time().unscaledTime(), world.scene().objectCount(),
            world.quitRequested()};
}

}  // namespace

void printRunSummary(std::ostream& out, const RunReport& report, const LogPrinter& log) {
    fmt::print(out, "summary: scene {}, {} frames, {:.3f} s simulated, {} objects, {} warnings, {} errors{}\n",
               report.scene, report.frames, report.simulatedSeconds, report.objects, log.warnings(), log.errors(),
               report.quitByScene ? ", ended by the scene" : "");
    out.flush();
}

uint64_t frameBudget(double seconds, int fps) {
    // Products such as 0.1 s x 30 fps come out a hair above the whole number; that is not a frame more.
    const double frames = seconds * fps * (1.0 - 1e-12);
    return frames > 0.0 ? static_cast<uint64_t>(std::ceil(frames)) : 0;
}

ExitCode runHeadless(const HeadlessRunOptions& options, std::ostream& out, std::ostream& err) {
    assert(options.fps > 0 && options.seconds >= 0.0 && "app::runHeadless(): fps or seconds out of range");
    LogPrinter log(out, err);
    std::optional<RunReport> report;
    // Scenes paint textures and draw pictures of themselves, so they get a context even here; frames
    // are not drawn. Without one the scene still runs, and what needs drawing says so.
    const auto context = headlessContext(kContextWidth, kContextHeight, "scene", err, "warning");
    {
        engine::World world({.scenesDirectory = options.scenesDirectory, .consoleLog = false});
        world.log().addSink(log);
        registerAppTypes(world.types());
        std::optional<engine::render::Renderer> renderer;
        if (context) {
            renderer.emplace(world, *context);
            renderer->drawFrames = false;
        }
        if (world.scenes().loadScene(options.scene)) report = stepScene(world, options);
        // Leaving the scope tears the scene down; what its components log on the way out is printed
        // and counted before the summary.
    }
    if (!report) return ExitCode::LoadFailed;
    printRunSummary(out, *report, log);
    return log.errors() == 0 ? ExitCode::Ok : ExitCode::RunErrors;
}

}  // namespace app
