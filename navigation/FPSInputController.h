#pragma once
// The player's walk input: every frame it feeds the character motor on the same object a move
// direction and the "Jump" button. With checkAutoWalk the direction is straight ahead at full length;
// otherwise it comes from the "Horizontal" and "Vertical" axes, keeping their direction with a squared
// response up to length 1. The direction is turned by `head`'s world rotation, or by the object's own
// when `head` is unset.

#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "platform/CharacterMotor.h"

namespace navigation {

class FPSInputController : public engine::Component {
public:
    bool checkAutoWalk = false;             // walk forward without stick input
    engine::Ref<engine::SceneObject> head;  // steers the walk; optional

    static engine::Vec3 response(const engine::Vec3& stick);  // the stick's direction, length squared up to 1

protected:
    void setUp() override;  // finds the character motor
    void frame() override;  // sets the motor's inputs

private:
    engine::Vec3 wantedDirection() const;  // local to the steering rotation

    engine::Ref<platform::CharacterMotor> motor;
};

}  // namespace navigation
