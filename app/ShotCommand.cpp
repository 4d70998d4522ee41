#include "app/ShotCommand.h"

#include <exception>
#include <memory>
#include <ostream>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include "app/AppTypes.h"
#include "app/HeadlessContext.h"
#include "app/LogPrinter.h"
#include "engine/World.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "codec/ImageFile.h"
#include "platform/TextureImage.h"

namespace app {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

}  // namespace

ExitCode runShot(const ShotOptions& options, std::ostream& out, std::ostream& err) {
    LogPrinter log(out, err);
    const auto context = headlessContext(options.width, options.height, "image", err);
    if (!context) return ExitCode::OutputFailed;
    engine::World world({.scenesDirectory = options.scenesDirectory, .consoleLog = false});
    world.log().addSink(log);
    registerAppTypes(world.types());
    engine::render::Renderer renderer(world, *context);
    if (!world.scenes().loadScene(options.scene)) return ExitCode::LoadFailed;
    world.step(kFrameSeconds);
    try {
        const codec::Status written = codec::writeImage(platform::imageFromTexture(renderer.readScreen()), options.out);
        if (!written) {
            fmt::print(err, "[error] {}\n", written.error().message());
            return ExitCode::OutputFailed;
        }
    } catch (const std::exception& e) {
        fmt::print(err, "[error] {}\n", e.what());
        return ExitCode::OutputFailed;
    }
    fmt::print(out, "wrote {} ({}x{})\n", options.out.string(), options.width, options.height);
    return log.errors() == 0 ? ExitCode::Ok : ExitCode::RunErrors;
}

}  // namespace app
