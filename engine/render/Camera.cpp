/*
 * Turns a camera's settings and its object's world pose into pixel rects, matrices and rays. The
 * surface size gives the pixel rect, the rect gives the aspect, and the aspect feeds the
 * projection and the rays; these are worked out anew on each call, so a changed target or display
 * size takes effect at once. World points pass through view and projection to viewport and then
 * screen coordinates, and screen points go back through the viewport into rays.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/render/Pose.h"
#include "engine/render/RenderTarget.h"

namespace engine::render {

PixelSize Camera::surfaceSize() const { return targetTexture ? targetTexture->size() : displaySize_; }

PixelRect Camera::pixelRect() const { return pixelRectOf(rect, surfaceSize()); }

PixelRect pixelRectOf(const Vec4& rect, PixelSize surface) {
    const auto w = static_cast<float>(surface.width);
    const auto h = static_cast<float>(surface.height);
    // The rect is clamped to the surface, as a viewport partly outside it only draws its inside.
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f) * w, y0 = std::clamp(rect.y, 0.0f, 1.0f) * h;
    const float x1 = std::clamp(rect.x + rect.z, 0.0f, 1.0f) * w, y1 = std::clamp(rect.y + rect.w, 0.0f, 1.0f) * h;
    // Both edges are rounded and the size is their difference, so rects that share an edge meet
    // without gap or overlap. On a surface 5 pixels wide, the halves 0 to 0.5 and 0.5 to 1 share
    // the edge lround(2.5) = 3 and become 3 and 2 pixels wide.
    const int x = static_cast<int>(std::lround(x0)), y = static_cast<int>(std::lround(y0));
    return {x, y, static_cast<int>(std::lround(x1)) - x, static_cast<int>(std::lround(y1)) - y};
}

float Camera::aspect() const {
    const PixelRect r = pixelRect();
    // A rect without height gets the aspect 1, which keeps the division and the projection finite.
    return r.height > 0 ? static_cast<float>(r.width) / static_cast<float>(r.height) : 1.0f;
}

Pose Camera::pose() const { return {transform().position(), transform().rotation()}; }

Mat4 Camera::worldToCameraMatrix() const { return pose().viewMatrix(); }

Mat4 Camera::projectionMatrix() const { return projectionMatrix(aspect()); }

Mat4 Camera::projectionMatrix(float aspect) const {
    if (!orthographic) return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
    const float halfWidth = orthographicSize * aspect;
    return glm::orthoLH_NO(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClipPlane, farClipPlane);
}

Ray Camera::viewportPointToRay(const Vec2& viewport) const {
    const Vec2 ndc = viewport * 2.0f - 1.0f;
    const Transform& t = transform();
    if (orthographic) {
        const Vec3 local(ndc.x * orthographicSize * aspect(), ndc.y * orthographicSize, nearClipPlane);
        return {t.position() + t.rotation() * local, t.forward()};
    }
    // At depth 1 the view reaches tanHalf above and below the axis, so the local point has z = 1
    // and scaling it by nearClipPlane puts the origin on the near plane. That scaling needs the
    // point before it is normalised. With a field of view of 90 degrees and an aspect of 2,
    // viewport (1, 1) gives the local point (2, 1, 1).
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    const Vec3 local(ndc.x * tanHalf * aspect(), ndc.y * tanHalf, 1.0f);
    const Vec3 direction = glm::normalize(t.rotation() * local);
    return {t.position() + t.rotation() * (local * nearClipPlane), direction};
}

Vec2 Camera::screenToViewportPoint(const Vec2& pixels) const {
    // An empty rect counts as one pixel wide or high here, so the division is never by zero.
    const PixelRect r = pixelRect();
    return {(pixels.x - static_cast<float>(r.x)) / static_cast<float>(std::max(r.width, 1)),
            (pixels.y - static_cast<float>(r.y)) / static_cast<float>(std::max(r.height, 1))};
}

Ray Camera::screenPointToRay(const Vec2& pixels) const { return viewportPointToRay(screenToViewportPoint(pixels)); }

Vec3 Camera::worldToViewportPoint(const Vec3& world) const {
    const Vec4 local = worldToCameraMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = projectionMatrix() * local;
    // Perspective: clip.w is the camera-space z, and a point behind the camera mirrors. Orthographic: it is 1.
    const Vec2 ndc = clip.w != 0.0f ? Vec2(clip) / clip.w : Vec2(0.0f);
    // The depth comes from camera space and not from clip space, so it stays a distance in world
    // units and is negative behind the camera.
    return {ndc * 0.5f + 0.5f, local.z};
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
    const Vec3 viewport = worldToViewportPoint(world);
    const PixelRect r = pixelRect();
    return {static_cast<float>(r.x) + viewport.x * static_cast<float>(r.width),
            static_cast<float>(r.y) + viewport.y * static_cast<float>(r.height), viewport.z};
}

bool Camera::hides(const SceneObject& object) const {
    if (hiddenObjects.empty()) return false;
    // Objects are compared by address, and o is never null inside the loop, so a reference that
    // yields null matches nothing.
    for (const SceneObject* o = &object; o; o = o->parent())
        if (std::any_of(hiddenObjects.begin(), hiddenObjects.end(),
                        [o](const Ref<SceneObject>& hidden) { return hidden.get() == o; }))
            return true;
    return false;
}

// The fields are copied one by one, so a new setting must be added here as well. The target
// texture is shared with the other camera, not duplicated, and the scale of the transform is left
// alone.
void Camera::copyFrom(const Camera& other) {
    fieldOfView = other.fieldOfView;
    orthographic = other.orthographic;
    orthographicSize = other.orthographicSize;
    nearClipPlane = other.nearClipPlane;
    farClipPlane = other.farClipPlane;
    depth = other.depth;
    clearFlags = other.clearFlags;
    backgroundColor = other.backgroundColor;
    rect = other.rect;
    targetTexture = other.targetTexture;
    hiddenObjects = other.hiddenObjects;
    displaySize_ = other.displaySize_;
    transform().setPosition(other.transform().position());
    transform().setRotation(other.transform().rotation());
}

Camera* Camera::main(const Scene& scene) {
    for (Camera* camera : scene.findComponents<Camera>())
        if (camera->object().compareTag("MainCamera")) return camera;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras(const Scene& scene) {
    std::vector<Camera*> cameras = scene.findComponents<Camera>();
    // The stable sort keeps cameras of equal depth in the order findComponents gave them.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

}  // namespace engine::render
