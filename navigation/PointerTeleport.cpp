/*
 * Turns one aimed ray per frame into a target display or a move of the rig. frame() casts the ray
 * once and hands the same hit to showTarget(), jump() and drawDebugLines(), so the spot shown and
 * the spot jumped to agree within a frame. start() only reports missing references; the later
 * steps check them again and leave out what they cannot do.
 */
#include "navigation/PointerTeleport.h"

#include <glm/geometric.hpp>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "navigation/NavigationLogTexts.h"
#include "platform/CharacterController.h"
#include "store/StoreObservers.h"

namespace navigation {

void PointerTeleport::start() {
    if (!line) log().error(log_texts::kTeleportWithoutLine, &object());
    if (!parent) log().error(log_texts::kTeleportWithoutParent, &object());
    if (!targetIndicator)
        log().error(log_texts::kTeleportWithoutIndicator, &object());
    else if (!targetIndicator->getComponent<engine::render::Light>())
        log().error(log_texts::kTeleportIndicatorWithoutLight, &object());
    if (!genLine) log().error(log_texts::kTeleportWithoutGenerator, &object());
}

// Fire1 is handled before Fire2, so with both held the marker is lit and then darkened in the same
// frame and ends dark. Fire2 darkens it even when the ray hits nothing.
void PointerTeleport::frame() {
    const std::optional<engine::Ray> ray = aim();
    const std::optional<engine::RaycastHit> hit = ray ? physics().raycast(*ray) : std::nullopt;
    if (input().button("Fire1") && hit) showTarget(*ray, *hit);
    if (input().button("Fire2")) {
        if (hit) jump(*hit);
        setIndicatorLight(0.0f);
    }
    drawDebugLines(ray, hit);
}

void PointerTeleport::disabled() {
    hitLine_.release(scene());
    rayLine_.release(scene());
}

std::optional<engine::Ray> PointerTeleport::aim() {
    if (!debugWithMouse) return engine::Ray{transform().position(), transform().forward()};
    const engine::render::Camera* camera = engine::render::Camera::main(scene());
    if (!camera) {
        if (!cameraMissingReported_) log().error(log_texts::kTeleportWithoutCamera, &object());
        cameraMissingReported_ = true;
        return std::nullopt;
    }
    const engine::render::PixelSize screen = camera->surfaceSize();
    const engine::Vec2 mouse = input().mousePosition();
    // Viewport coordinates run from 0 to 1: a mouse at x = 480 on a surface 1920 wide gives 0.25.
    return camera->viewportPointToRay(
        {mouse.x / static_cast<float>(screen.width), mouse.y / static_cast<float>(screen.height)});
}

engine::Vec3 PointerTeleport::placed(const engine::Vec3& hitPoint) const {
    return useViewHeight ? hitPoint + engine::Vec3(0.0f, viewHeight, 0.0f) : hitPoint;
}

void PointerTeleport::showTarget(const engine::Ray& ray, const engine::RaycastHit& hit) {
    if (targetIndicator) {
        engine::Transform& marker = targetIndicator->transform();
        marker.setPosition(placed(hit.point));
        marker.lookAt(hit.point);
    }
    setIndicatorLight(kLitIntensity);
    // The generator writes into its own line reference, so that must be the same renderer as
    // `line` for the texture settings below to reach the drawn points.
    if (genLine) genLine->genLine(ray.origin + kLineStartOffset, hit.point);
    if (line) {
        engine::render::Material& material = line->material();
        const auto seconds = static_cast<float>(time().timeSinceLevelLoad());
        // Derived from the clock instead of added up per frame, so the speed does not depend on
        // the frame rate: 2 s after the load the offset is -8.
        material.setMainTextureOffset({-kScrollSpeed * seconds, 0.0f});
        material.setMainTextureScale({glm::length(hit.point), 1.0f});
    }
}

void PointerTeleport::jump(const engine::RaycastHit& hit) {
    // The parent check has to come before isGround(), which dereferences parent.
    if (!debugNoJump && parent && isGround(hit)) {
        engine::Transform& moved = parent->transform();
        const engine::Vec3 from = moved.position();
        moved.setPosition(placed(hit.point));
        const engine::Vec3 to = moved.position();
        // A held Fire2 aimed at the same spot sets the same position again; the comparison keeps
        // observers from being told of a jump that went nowhere.
        if (to != from)
            store::notifyObservers(world(), [&](store::StoreObserver& o) { o.pointerJump(*this, *parent, from, to); });
    }
    // Reached after a refused jump too, so pointing at a wall also clears the line.
    if (!debugLine && line) line->setPositionCount(0);
}

// A rig set on a wall stands inside it, and its controller then pushes it out sideways, metres
// from the spot pointed at.
bool PointerTeleport::isGround(const engine::RaycastHit& hit) const {
    const auto* controller = parent->getComponent<platform::CharacterController>();
    return platform::CharacterController::isGround(hit.normal, controller
                                                                   ? controller->slopeLimit
                                                                   : platform::CharacterController::kDefaultSlopeLimit);
}

void PointerTeleport::setIndicatorLight(float intensity) {
    if (!targetIndicator) return;
    if (auto* light = targetIndicator->getComponent<engine::render::Light>()) light->intensity = intensity;
}

// Releasing a line as soon as its hit or ray is missing keeps one from an earlier frame from
// staying in view.
void PointerTeleport::drawDebugLines(const std::optional<engine::Ray>& ray,
                                     const std::optional<engine::RaycastHit>& hit) {
    const engine::Vec3 from = transform().position();
    if (hit)
        hitLine_.draw(scene(), from, hit->point);
    else
        hitLine_.release(scene());
    if (ray)
        rayLine_.draw(scene(), from, from + ray->direction * kDebugRayLength);
    else
        rayLine_.release(scene());
}

}  // namespace navigation
