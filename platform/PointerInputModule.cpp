/*
 * Casts the view-centre ray once per frame and passes that single result to the event system, the
 * current pointer, the hover tracker and the press tracker, in that order. The pointer's state
 * from the frame before feeds back into the cast, because the target it was last told about can
 * stay hit through the exit-radius rays. The current pointer lives in a static shared by all
 * modules, while the told pointer, its target and the on-target flag belong to one module.
 * Disabling runs the same paths with an empty hit, so that what was entered is also left.
 */
#include "platform/PointerInputModule.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "platform/EventSystem.h"
#include "platform/EyeGaze.h"

namespace platform {
namespace {

// Eight rays stand 45 degrees apart on the circle, so a target narrower than the gaps between them
// can be missed.
constexpr int kExitRadiusRays = 8;

engine::Ref<GazePointer>& current() {
    static engine::Ref<GazePointer> pointer;
    return pointer;
}

RaycastResult resultOf(const engine::RaycastHit& hit, const engine::Ray& ray) {
    RaycastResult result;
    result.object = &hit.object();
    result.worldPosition = hit.point;
    result.worldNormal = hit.normal;
    result.distance = hit.distance;
    result.ray = ray;
    result.cast = true;
    return result;
}

// The first of the rays around the centre one, at `radius` per metre, whose nearest hit is the target.
std::optional<RaycastResult> exitRadiusHit(const engine::Physics& physics, const engine::Ray& centre,
                                           const engine::Transform& camera, float radius, float maxDistance,
                                           const engine::SceneObject& target) {
    for (int i = 0; i < kExitRadiusRays; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kExitRadiusRays;
        // The offset is added to the direction, so the radius scales with distance: 0.01 puts the
        // ray about 1 cm off centre at 1 m and 10 cm at 10 m.
        const engine::Vec3 offset = radius * (std::cos(angle) * camera.right() + std::sin(angle) * camera.up());
        const engine::Ray ray{centre.origin, glm::normalize(centre.direction + offset)};
        const auto hit = physics.raycast(ray, maxDistance);
        // The nearest hit must be the target itself, so an object standing in front of it on this
        // ray does not count as keeping it.
        if (hit && &hit->object() == &target) return resultOf(*hit, ray);
    }
    return std::nullopt;
}

bool isInteractive(const RaycastResult& hit) {
    return hit.hit() && EventSystem::handlerOf(*hit.object, PointerEventKind::Click) != nullptr;
}

}  // namespace

GazePointer* PointerInputModule::currentPointer() { return current().get(); }

void PointerInputModule::setCurrentPointer(GazePointer* pointer) { current() = pointer; }

void PointerInputModule::setUp() {
    auto* own = getComponent<EventSystem>();
    eventSystem_ = own ? own : &object().addComponent<EventSystem>();
}

// The click edges are handled after the pointer and the objects have been told where the gaze is,
// so a press reaches an object that has already had its enter. When both edges fall in one frame,
// the press goes out before the release.
void PointerInputModule::frame() {
    GazePointer* pointer = currentPointer();
    const engine::render::Camera* camera = engine::render::Camera::main(scene());
    const RaycastResult hit = pointer && camera ? castGaze(*camera, *pointer) : RaycastResult{};
    if (eventSystem_) {
        eventSystem_->setGazeRaycast(hit);
        if (EyeTracking* eyes = EyeTracking::of(world()); eyes && eyes->gaze && pointer && camera)
            castEyeGaze(*camera, *pointer, *eyes);
    }
    PointerEventData data;
    data.pointerCurrentRaycast = hit;

    tellPointer(pointer, hit);
    hover_.update(hit.object.get(), data);
    if (click.wentDown(input())) {
        if (pointer) pointer->onPointerClickDown();
        press_.press(hit.object.get(), data);
    }
    if (click.wasReleased(input())) {
        if (pointer) pointer->onPointerClickUp();
        press_.release(hit.object.get(), data);
    }
}

// Passes the pointer told last rather than the current one, since a different pointer would make
// tellPointer drop its target without sending the exit.
void PointerInputModule::disabled() {
    tellPointer(toldPointer_.get(), RaycastResult{});
    hover_.clear(PointerEventData{});
    press_.cancel();
    if (eventSystem_) eventSystem_->setGazeRaycast(RaycastResult{});
}

RaycastResult PointerInputModule::castGaze(const engine::render::Camera& camera, GazePointer& pointer) const {
    const engine::Ray centre = camera.viewportPointToRay({0.5f, 0.5f});
    const float reach = pointer.maxPointerDistance();
    const auto hit = physics().raycast(centre, reach);
    engine::SceneObject* sticky = stickyTarget(pointer);
    // The extra rays are cast just when the centre ray misses the sticky target or meets something
    // else. If one of them still finds it, that result wins even over another object at the
    // centre.
    if (sticky && (!hit || &hit->object() != sticky)) {
        const float radius = pointer.pointerRadius().exitRadius;
        if (auto kept = exitRadiusHit(physics(), centre, camera.transform(), radius, reach, *sticky)) return *kept;
    }
    if (hit) return resultOf(*hit, centre);
    // A miss still carries the ray and the cast flag, which tells it apart from a frame without a
    // pointer or camera.
    RaycastResult none;
    none.ray = centre;
    none.cast = true;
    return none;
}

// The eyes' ray leaves from the head as the reticle's does; in a gap there is no ray and so no hit. The head
// pose the camera holds now was taken at the end of the frame before (HeadTracking.h), so the eyes are
// asked for that moment.
void PointerInputModule::castEyeGaze(const engine::render::Camera& camera, const GazePointer& pointer,
                                     EyeTracking& eyes) {
    // Subtracting the frame's delta gives the previous frame's time: at time 10.00 with a delta of
    // 0.02 the pose is from 9.98, and with a start time of 4.00 the eyes are asked for 5.98.
    const double posed = time().time() - time().deltaTime();
    const std::optional<engine::Vec3> direction = eyes.gaze->direction(posed - eyes.startTime);
    if (!direction) return eventSystem_->setEyeGazeRaycast(RaycastResult{}, false);
    const engine::Transform& head = camera.transform();
    const engine::Ray ray{head.position(), glm::normalize(head.rotation() * *direction)};
    RaycastResult seen;
    seen.ray = ray;
    if (const auto hit = physics().raycast(ray, pointer.maxPointerDistance())) seen = resultOf(*hit, ray);
    eventSystem_->setEyeGazeRaycast(seen, true);
}

engine::SceneObject* PointerInputModule::stickyTarget(const GazePointer& pointer) const {
    const bool sameTarget = pointerOnTarget_ && toldPointer_.get() == &pointer;
    return sameTarget && pointer.shouldUseExitRadiusForRaycast() ? pointerTarget_.get() : nullptr;
}

// Compares the hit with what this pointer was last told and sends exit, enter or hover. Moving
// straight from one object to another sends exit and enter in the same call.
void PointerInputModule::tellPointer(GazePointer* pointer, const RaycastResult& hit) {
    if (pointer != toldPointer_.get()) {
        toldPointer_ = pointer;
        pointerTarget_.reset();
        pointerOnTarget_ = false;
    }
    if (!pointer) return;
    engine::SceneObject* now = hit.object.get();
    const bool stillOn = pointerOnTarget_ && now && pointerTarget_.get() == now;
    // The flag is kept apart from the reference because the target may have been destroyed: the
    // reference then yields null, yet the exit is still owed and goes out with null.
    if (pointerOnTarget_ && !stillOn) {
        pointerOnTarget_ = false;
        pointer->onPointerExit(pointerTarget_.get());
    }
    if (!now) return;
    if (stillOn) {
        pointer->onPointerHover(hit, isInteractive(hit));
        return;
    }
    pointerTarget_ = hit.object;
    pointerOnTarget_ = true;
    pointer->onPointerEnter(hit, isInteractive(hit));
}

}  // namespace platform
