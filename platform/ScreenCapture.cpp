#include "platform/ScreenCapture.h"

#include <algorithm>
#include <exception>
#include <string>

#include <fmt/format.h>

#include "codec/ImageFile.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/render/Renderer.h"
#include "platform/TextureImage.h"

namespace platform {

namespace {

constexpr const char* kCaptureObject = "Screen Capture";

ScreenCapture& captureComponent(engine::Scene& scene) {
    if (engine::SceneObject* object = scene.find(kCaptureObject))
        if (auto* capture = object->getComponent<ScreenCapture>()) return *capture;
    return scene.createObject(kCaptureObject).addComponent<ScreenCapture>();
}

}  // namespace

void ScreenCapture::captureScreenshot(engine::World& world, const std::filesystem::path& file, int superSize) {
    ScreenCapture& capture = captureComponent(world.scene());
    capture.startRoutine(capture.captureAtEndOfFrame(file, std::max(superSize, 1)));
}

engine::Routine ScreenCapture::captureAtEndOfFrame(std::filesystem::path file, int superSize) {
    co_await engine::endOfFrame();
    write(file, superSize);
}

void ScreenCapture::write(const std::filesystem::path& file, int superSize) {
    const auto fail = [&](const std::string& why) {
        log().error(fmt::format("Screen capture to \"{}\" failed: {}", file.string(), why), &object());
    };
    engine::render::Renderer* renderer = engine::render::Renderer::of(world());
    if (!renderer) return fail("there is no renderer");
    try {
        const codec::Status written = codec::writeImage(imageFromTexture(renderer->captureMainView(superSize)), file);
        if (!written) return fail(written.error().message());
        ++captures_;
    } catch (const std::exception& e) {
        fail(e.what());  // the renderer's own errors
    }
}

}  // namespace platform
