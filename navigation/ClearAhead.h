#pragma once
// Keeps a panel that rides ahead of the player (a child of the player's rig) out of what stands
// before the player. Each frame, after the player has moved, rays go out from the rig along its
// forward direction, at the panel's height and `below` metres lower, through the panel's middle and
// both ends (`halfWidth` to either side); when one meets a collider short of the panel's own place,
// the panel comes in to stand `kMargin` before the nearest, but never nearer than `nearest`. Colliders
// of the rig's own tree (the cart, the panel's buttons) let the rays through. With nothing ahead the
// panel stands at its place from the scene file.

#include <optional>

#include "engine/Component.h"
#include "engine/MathTypes.h"

namespace navigation {

class ClearAhead : public engine::Component {
public:
    float halfWidth = 0.5f;  // metres from the panel's middle to either end, along the rig's right
    float below = 0.5f;      // metres below the panel's height of the second row of rays
    float nearest = 1.0f;    // metres ahead of the rig the panel comes in to at most

    static constexpr float kMargin = 0.1f;  // metres kept between the panel and what stands ahead

protected:
    void start() override;      // takes the panel's place from the scene file
    void lateFrame() override;  // moves the panel in before what stands ahead, or back to its place

private:
    std::optional<float> nearestAhead(float reach) const;  // metres to the nearest collider ahead, within reach

    engine::Vec3 place_{0.0f};
};

}  // namespace navigation
