#include "session/SceneRun.h"

#include <cassert>
#include <cmath>
#include <optional>

#include "session/RunSummary.h"
#include "session/Session.h"

namespace session {

namespace {

RunReport stepScene(engine::World& world, const SceneRunOptions& options) {
    const uint64_t budget = frameBudget(options.seconds, options.fps);
    const double frameSeconds = 1.0 / options.fps;
    uint64_t frames = 0;
    for (; frames < budget && !world.quitRequested(); ++frames) world.step(frameSeconds);
    return reportRun(world, frames, world.time().unscaledTime());
}

}  // namespace

uint64_t frameBudget(double seconds, int fps) {
    // Products such as 0.1 s x 30 fps come out a hair above the whole number; that is not a frame more.
    const double frames = seconds * fps * (1.0 - 1e-12);
    return frames > 0.0 ? static_cast<uint64_t>(std::ceil(frames)) : 0;
}

ExitCode runScene(const SceneRunOptions& options, std::ostream& out, std::ostream& err) {
    assert(options.fps > 0 && options.seconds >= 0.0 && "session::runScene(): fps or seconds out of range");
    // Scenes paint textures and draw pictures of themselves, so they get a context even here.
    const auto session = Session::open({.scenesDirectory = options.scenesDirectory,
                                        .planogram = options.planogram,
                                        .contextRequired = false,
                                        .drawFrames = false,
                                        .verbosity = options.verbosity},
                                       out, err);
    std::optional<RunReport> report;
    if (session->loadScene(options.scene)) report = stepScene(session->world(), options);
    session->close();
    if (!report) return ExitCode::LoadFailed;
    printRunSummary(out, *report, session->printer());
    return session->printer().errors() == 0 ? ExitCode::Ok : ExitCode::RunErrors;
}

}  // namespace session
