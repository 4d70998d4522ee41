/*
 * Splits the main camera's rectangle into two eye views, which differ in viewport and sideways
 * offset.
 */
#include "engine/render/SideBySideViewSource.h"

#include "engine/render/Camera.h"
#include "engine/render/MonoViewSource.h"

namespace engine::render {

std::vector<EyeView> SideBySideViewSource::views(const Camera& camera, bool head) {
    if (!head) return {};
    const PixelRect rect = camera.pixelRect();
    const PixelRect left{rect.x, rect.y, rect.width / 2, rect.height};
    // The right half takes what the left one leaves, so no column is lost: a width of 1281 gives
    // 640 and 641.
    const PixelRect right{rect.x + left.width, rect.y, rect.width - left.width, rect.height};
    const float offset = 0.5f * interpupillaryDistance;
    EyeView leftEye = MonoViewSource::cameraView(camera, left);
    EyeView rightEye = MonoViewSource::cameraView(camera, right);
    leftEye.fromHead.position.x = -offset;
    rightEye.fromHead.position.x = offset;
    return {leftEye, rightEye};
}

}  // namespace engine::render
