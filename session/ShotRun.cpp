/*
 * Renders a single frame of a scene without a window and writes it as an image. The output name is
 * checked before a session is opened, so a bad name costs no rendering. The world is stepped once;
 * a pose or source object then moves the main camera and the frame is redrawn from there. Failures
 * return early with an exit code, and the log's error count decides the code of a picture that was
 * written.
 */
#include "session/ShotRun.h"

#include <exception>
#include <new>
#include <ostream>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include "codec/EchoText.h"
#include "codec/ImageFile.h"
#include "engine/render/Texture.h"
#include "platform/TextureImage.h"
#include "session/Session.h"

namespace session {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

}  // namespace

ExitCode runShot(const ShotOptions& options, std::ostream& out, std::ostream& err) {
    if (const codec::Status named = codec::checkImageName(options.out); !named) {
        fmt::print(err, "[error] {}\n", named.error().message());
        return ExitCode::OutputFailed;
    }
    const auto session = Session::open({.scenesDirectory = options.scenesDirectory,
                                        .planogram = options.planogram,
                                        .purpose = "image",
                                        .width = options.width,
                                        .height = options.height,
                                        .verbosity = options.verbosity},
                                       out, err);
    if (!session) return ExitCode::OutputFailed;
    if (!session->loadScene(options.scene)) return ExitCode::LoadFailed;
    session->world().step(kFrameSeconds);
    if (options.pose || !options.from.empty()) {
        if (const auto failed = placeMainCamera(session->world().scene(), options.pose, options.from)) {
            fmt::print(err, "[error] shot: {} ({})\n", *failed, options.scene);
            return ExitCode::BadCommandLine;
        }
        // The step has already run, so only the view changes: this second draw replaces the
        // picture taken from the camera's old place.
        session->renderer()->render(session->world());
    }
    try {
        const codec::Status written =
            codec::writeImage(platform::imageFromTexture(session->renderer()->readScreen()), options.out);
        if (!written) {
            fmt::print(err, "[error] {}\n", written.error().message());
            return ExitCode::OutputFailed;
        }
    } catch (const std::bad_alloc&) {
        // std::bad_alloc is also a std::exception, so this handler has to stand first, or running
        // out of memory would come back as OutputFailed.
        throw;  // the command line says it, once
    } catch (const std::exception& e) {
        fmt::print(err, "[error] {}\n", e.what());
        return ExitCode::OutputFailed;
    }
    fmt::print(out, "wrote {} ({}x{})\n", codec::echo(options.out.string()), options.width, options.height);
    // The image file stays on disk even when logged errors make this RunErrors.
    return session->printer().errors() == 0 ? ExitCode::Ok : ExitCode::RunErrors;
}

}  // namespace session
