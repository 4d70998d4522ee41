#include "platform/ScreenCapture.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/render/Renderer.h"
#include "codec/ImageFile.h"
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
    engine::render::Renderer* renderer = engine::render::Renderer::of(world());
    try {
        if (!renderer) throw std::runtime_error("there is no renderer");
        codec::writeImage(imageFromTexture(renderer->captureMainView(superSize)), file);
        ++captures_;
    } catch (const std::exception& e) {
        log().error(fmt::format("Screen capture to \"{}\" failed: {}", file.string(), e.what()), &object());
    }
}

}  // namespace platform
