#include "engine/render/ScenePicture.h"

#include <exception>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderLogTexts.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine::render {

void ScenePicture::lateFrame() {
    if (attempted_) return;
    attempted_ = true;
    take();
}

void ScenePicture::take() {
    Camera* camera = getComponent<Camera>();
    if (!camera) {
        log().error(fmt::format(fmt::runtime(log_texts::kNoPictureCamera), object().path()), &object());
        return;
    }
    picture_ = draw(*camera);
    // The camera is there for the picture alone; drawing every frame after it would only cost time.
    camera->setEnabled(false);
    if (!picture_ || !display) return;
    Material& shown = display->material();
    shown.setMainTexture(picture_);
    // The picture is solid: drawn blended it would let what lies behind the display show through.
    shown.setBlended(false);
}

std::shared_ptr<Texture> ScenePicture::draw(Camera& camera) {
    const auto report = [this](const char* text, auto&&... args) {
        log().error(fmt::format(fmt::runtime(text), object().path(), args...), &object());
        return nullptr;
    };
    if (width < 1 || width > kMaxSize || height < 1 || height > kMaxSize)
        return report(log_texts::kBadPictureSize, width, height, kMaxSize);
    Renderer* renderer = Renderer::of(world());
    if (!renderer) return report(log_texts::kNoPictureRenderer);
    try {
        RenderTarget target(width, height);
        renderer->renderInto(camera, target);
        auto image = std::make_shared<Texture>(width, height);
        const RenderTargetBinding bound(target);
        image->readPixels({0, 0, width, height});
        image->apply();
        // A picture is shown once across its display, not tiled: its edges must not sample the opposite ones.
        image->setWrapMode(WrapMode::Clamp);
        return image;
    } catch (const std::exception& e) {
        return report(log_texts::kPictureDrawFailed, e.what());
    }
}

}  // namespace engine::render
