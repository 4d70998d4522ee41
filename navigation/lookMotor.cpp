/*
 * Each frame turns the object's pitch into an on, off or unchanged decision for the motor found in
 * setUp().
 */
#include "navigation/lookMotor.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "navigation/NavigationLogTexts.h"

namespace navigation {

// The bounds are exclusive: 60 gives false and 300 gives true, while 20, 100 and 45 itself give
// nothing.
std::optional<bool> lookMotor::motorEnabledAt(float pitch) {
    if (pitch > 45.0f && pitch < 90.0f) return false;
    if (pitch > 180.0f && pitch < 315.0f) return true;
    return std::nullopt;
}

void lookMotor::setUp() {
    Motor = getComponent<platform::CharacterMotor>();
    if (!Motor) log().error(log_texts::kLookMotorWithoutMotor, &object());
}

void lookMotor::frame() {
    if (!Motor) return;
    if (const std::optional<bool> enabled = motorEnabledAt(transform().eulerAngles().x)) Motor->setEnabled(*enabled);
}

}  // namespace navigation
