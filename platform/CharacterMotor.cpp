/*
 * Turns the input into one controller move per fixed step and then reads back how far the object
 * got. The order matters: when a jump is decided, isGrounded() still answers for the previous
 * move, and velocity_ is rebuilt only after the new one, as the start of the next step.
 */
#include "platform/CharacterMotor.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "platform/CharacterController.h"

namespace platform {
namespace {

using engine::Vec3;

Vec3 horizontal(const Vec3& v) { return {v.x, 0.0f, v.z}; }

// v moved towards target by at most maxChange.
Vec3 towards(const Vec3& v, const Vec3& target, float maxChange) {
    const Vec3 change = target - v;
    const float length = glm::length(change);
    // A zero change returns here as well, before the division by length.
    return length <= maxChange ? target : v + change * (maxChange / length);
}

}  // namespace

void CharacterMotor::physicsStep() {
    CharacterController* controller = getComponent<CharacterController>();
    if (!controller || !controller->isActiveAndEnabled()) return;
    const float dt = static_cast<float>(time().fixedDeltaTime());

    const Vec3 walk = towards(horizontal(velocity_), wantedHorizontalVelocity(), acceleration * dt);
    float rise = velocity_.y;
    // On the ground the vertical speed restarts each step, so gravity does not build up: at 0.02 s
    // it is about -0.196 m/s.
    if (controller->isGrounded()) rise = inputJump ? jumpSpeed : 0.0f;
    rise = std::max(rise - gravity * dt, -maxFallSpeed);

    const Vec3 before = transform().position();
    const ControllerContacts contacts = controller->move((walk + Vec3(0, rise, 0)) * dt);
    if ((contacts.below && rise < 0.0f) || (contacts.above && rise > 0.0f)) rise = 0.0f;
    velocity_ = horizontal(transform().position() - before) / dt + Vec3(0, rise, 0);
}

void CharacterMotor::disabled() { velocity_ = Vec3(0.0f); }

Vec3 CharacterMotor::wantedHorizontalVelocity() const {
    const Vec3 direction = horizontal(inputMoveDirection);
    const float length = glm::length(direction);
    if (!std::isfinite(length) || length == 0.0f) return Vec3(0.0f);
    // A length of 0.5 gives half the walking speed; lengths above 1 are capped at full speed.
    return direction * (walkingSpeed * std::min(1.0f, length) / length);
}

}  // namespace platform
