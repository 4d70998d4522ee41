/*
 * Edits the motor's move direction in lateFrame, after the walk input has written it, and casts
 * rays only when that direction has a forward part.
 */
#include "navigation/CartBumper.h"

#include <glm/geometric.hpp>

#include "engine/Collider.h"
#include "engine/Physics.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace navigation {

void CartBumper::setUp() { motor = getComponent<platform::CharacterMotor>(); }

void CartBumper::lateFrame() {
    if (!motor) return;
    const engine::Vec3 forward = transform().forward();
    // With forward (0, 0, 1), a direction of (0.6, 0, 0.8) has a forward part of 0.8; taking it
    // out leaves (0.6, 0, 0).
    const float forwardPart = glm::dot(motor->inputMoveDirection, forward);
    if (forwardPart > 0.0f && blockedAhead()) motor->inputMoveDirection -= forward * forwardPart;
}

bool CartBumper::blockedAhead() const {
    const engine::Transform& rig = transform();
    const auto outsideRig = [&rig](const engine::Collider& collider) { return !collider.transform().isChildOf(rig); };
    const engine::Vec3 middle = rig.position() + rig.up() * height;
    for (const float side : {-1.0f, 0.0f, 1.0f})
        if (physics().raycast({middle + rig.right() * (halfWidth * side), rig.forward()}, reach, outsideRig))
            return true;
    return false;
}

}  // namespace navigation
