#pragma once
// First-person walking, jumping and falling of the player, moved through the CharacterController on
// the same object. An input script sets inputMoveDirection and inputJump every frame; callers switch
// the motor with its enabled flag, and a disabled motor (or a disabled controller) leaves the player
// where it is.
//
// The motor works in physicsStep(), at the fixed 0.02 s of scaled time, so a visit plays out the
// same whatever the frame times: the horizontal velocity turns towards the horizontal part of
// inputMoveDirection × walkingSpeed by at most acceleration × step; a jump starts when grounded with
// inputJump held; gravity pulls every step, grounded or not, so a standing player keeps touching the
// ground; the velocity kept for the next step is what the controller really moved, so walls and
// ceilings take the speed out of it.

#include "engine/Component.h"
#include "engine/MathTypes.h"

namespace platform {

class CharacterMotor : public engine::Component {
public:
    float walkingSpeed = 2.0f;   // m/s at a full-length move direction, forwards, backwards or sideways
    float acceleration = 20.0f;  // m/s², how fast the horizontal velocity reaches the wanted one
    float gravity = 9.81f;       // m/s², downwards
    float jumpSpeed = 4.0f;      // m/s, upwards at the start of a jump
    float maxFallSpeed = 20.0f;  // m/s

    engine::Vec3 inputMoveDirection{0.0f};  // world space, length up to 1; its vertical part is ignored
    bool inputJump = false;                 // jump whenever grounded while this holds

    engine::Vec3 velocity() const { return velocity_; }  // m/s, as of the last step

protected:
    void physicsStep() override;  // one fixed step of walking, jumping and falling
    void disabled() override;     // forgets the velocity, so a re-enabled motor starts at rest

private:
    engine::Vec3 wantedHorizontalVelocity() const;

    engine::Vec3 velocity_{0.0f};
};

}  // namespace platform
