/*
 * Shapes the stick input, turns it by the steering rotation and writes it to the motor each frame;
 * without a motor, setUp logs one error and frame does nothing.
 */
#include "navigation/FPSInputController.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "navigation/NavigationLogTexts.h"

namespace navigation {

engine::Vec3 FPSInputController::response(const engine::Vec3& stick) {
    const float length = glm::length(stick);
    // Guards the division below.
    if (!(length > 0.0f)) return engine::Vec3(0.0f);
    // A stick of (0.3, 0, 0.4) has length 0.5 and comes out as (0.15, 0, 0.2); a full diagonal of
    // length 1.41 is cut to 1.
    const float kept = std::min(1.0f, length);
    return stick / length * (kept * kept);
}

void FPSInputController::setUp() {
    motor = getComponent<platform::CharacterMotor>();
    if (!motor) log().error(log_texts::kWalkInputWithoutMotor, &object());
}

void FPSInputController::frame() {
    if (!motor) return;
    const engine::Quat steering = head ? head->transform().rotation() : transform().rotation();
    motor->inputMoveDirection = steering * wantedDirection();
    motor->inputJump = input().button("Jump");
}

engine::Vec3 FPSInputController::wantedDirection() const {
    if (checkAutoWalk) return {0.0f, 0.0f, 1.0f};
    return response({input().axis("Horizontal"), 0.0f, input().axis("Vertical")});
}

}  // namespace navigation
