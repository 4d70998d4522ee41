/*
 * Has the world's renderer draw the camera offscreen, converts the texture to a codec image and
 * writes it, turning a missing renderer or a thrown std::exception into a returned status that
 * names the file.
 */
#include "platform/ScreenCapture.h"

#include <algorithm>
#include <exception>
#include <string>

#include "codec/ImageFile.h"
#include "engine/World.h"
#include "engine/render/Renderer.h"
#include "platform/TextureImage.h"

namespace platform {

codec::Status ScreenCapture::capture(engine::World& world, engine::render::Camera& camera,
                                     const std::filesystem::path& file, int superSize) {
    const auto failure = [&](std::string why) {
        return codec::Status(codec::FileError{file.string(), std::move(why)});
    };
    engine::render::Renderer* renderer = engine::render::Renderer::of(world);
    if (!renderer) return failure("there is no renderer");
    try {
        // A superSize of 0 or -2 reaches captureView as 1.
        return codec::writeImage(imageFromTexture(renderer->captureView(camera, std::max(superSize, 1))), file);
    } catch (const std::exception& e) {
        return failure(e.what());  // the renderer's own errors
    }
}

}  // namespace platform
