/*
 * Gives a desktop camera its single view: views() passes the camera's own pixel rect to
 * cameraView(), which leaves the head offset at identity and names no target.
 */
#include "engine/render/MonoViewSource.h"

#include "engine/render/Camera.h"

namespace engine::render {

std::vector<EyeView> MonoViewSource::views(const Camera& camera, bool) {
    return {cameraView(camera, camera.pixelRect())};
}

EyeView MonoViewSource::cameraView(const Camera& camera, PixelRect viewport) {
    const float aspect =
        viewport.height > 0 ? static_cast<float>(viewport.width) / static_cast<float>(viewport.height) : 1.0f;
    return {.fromHead = {}, .projection = camera.projectionMatrix(aspect), .target = nullptr, .viewport = viewport};
}

}  // namespace engine::render
