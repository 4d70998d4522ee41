#pragma once
// The player's body: an upright capsule that moves its object through the scene without passing
// into the scene's colliders. It is not a collider itself, so ray casts (the gaze) pass through it.
//
// move() walks the displacement in steps of at most half the radius. After each step, every
// collider whose bounds come near the capsule is asked for its nearest surface point to a row of
// spheres along the capsule's axis (half a radius apart), and the capsule is pushed out
// along the contact normal by the depth it sank in; a few passes settle several contacts. Surfaces
// no steeper than slopeLimit are ground: the capsule is lifted straight up off them, so it stands
// on a slope without sliding down it and, at the default limit, climbs edges up to about 0.3 × radius
// high. Touching means within 1 mm. Colliders on the controller's own object and its children are ignored.
//
// Limits: a move is cut into at most 256 steps, so one longer than 128 radii can pass through a
// wall thinner than its steps. Mesh colliders cost one test per triangle. The capsule stays upright
// and keeps its size in metres whatever its object's rotation and scale.

#include "engine/Component.h"
#include "engine/MathTypes.h"

namespace engine {
class Collider;
}

namespace platform {

// What the capsule touched during a move.
struct ControllerContacts {
    bool below = false;  // ground: a surface no steeper than the slope limit
    bool sides = false;  // a wall
    bool above = false;  // a surface facing down more steeply than the slope limit allows for ground
};

class CharacterController : public engine::Component {
public:
    float height = 2.0f;                    // metres from end to end; at least twice the radius
    float radius = 0.5f;                    // metres; below 1 cm counts as 1 cm
    engine::Vec3 center{0.0f, 1.0f, 0.0f};  // the capsule's centre from the object's position, world axes
    static constexpr float kDefaultSlopeLimit = 45.0f;

    float slopeLimit = kDefaultSlopeLimit;  // degrees, up to 80: the steepest surface that is still ground

    ControllerContacts move(const engine::Vec3& displacement);  // moves the object; nothing while disabled
    bool isGrounded() const { return grounded_; }               // the last move touched ground
    // A surface with this unit normal is ground under that slope limit.
    static bool isGround(const engine::Vec3& normal, float slopeLimit = kDefaultSlopeLimit);

private:
    ControllerContacts settle();  // pushes the capsule out of what it sank into
    ControllerContacts settleAgainst(const engine::Collider& collider);
    bool nearCapsule(const engine::Collider& collider) const;
    int axisSpheres() const;                                  // how many spheres stand in for the capsule
    engine::Vec3 axisSphereCentre(int k, int spheres) const;  // the k-th, from the bottom, in the world
    float usedRadius() const;
    float halfAxis() const;  // from the centre to the centre of either end's sphere

    bool grounded_ = false;
};

}  // namespace platform
