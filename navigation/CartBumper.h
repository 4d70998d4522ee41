#pragma once
// Stops the player's walk before the cart it pushes runs into what stands ahead. The cart rides
// ahead of the player's rig, beyond the reach of the character controller's capsule, so the capsule
// alone would let it sink into a shelf. After the walk input of each frame, rays go out from the rig
// along its forward direction at `height` above its feet, through its middle and `halfWidth` to
// either side; when one meets a collider within `reach`, the part of the motor's move direction that
// walks forward is taken out, and the walk goes on only sideways or back. Colliders of the rig's own
// tree (the cart and its load) let the rays through.

#include "engine/Component.h"
#include "engine/Ref.h"
#include "platform/CharacterMotor.h"

namespace navigation {

class CartBumper : public engine::Component {
public:
    float reach = 1.3f;      // metres ahead of the rig: the cart's front and the room the walk needs to stop
    float halfWidth = 0.3f;  // metres to either side of the rig's middle
    float height = 0.5f;     // metres above the rig's feet

protected:
    void setUp() override;      // finds the character motor
    void lateFrame() override;  // takes the forward walk out of the move direction when blocked

private:
    bool blockedAhead() const;

    engine::Ref<platform::CharacterMotor> motor;
};

}  // namespace navigation
