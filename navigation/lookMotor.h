#pragma once
// Pauses the walk while the participant looks down: every frame it reads its object's world pitch
// (the x Euler angle in [0, 360), growing as the view tips down) and disables the character motor on
// the same object beyond 45° down, enables it beyond 45° up, and leaves it alone in between.

#include <optional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "platform/CharacterMotor.h"

namespace navigation {

class lookMotor : public engine::Component {
public:
    // Whether the motor should be enabled at a pitch in degrees; nothing when it stays as it is.
    static std::optional<bool> motorEnabledAt(float pitch);

protected:
    void setUp() override;  // finds the character motor
    void frame() override;  // applies the pitch rule

private:
    engine::Ref<platform::CharacterMotor> Motor;
};

}  // namespace navigation
