#pragma once
// The shelf gaze sampler: every `timeLapse` seconds it casts a ray along its forward direction and,
// when the ray meets an object tagged "lineal", hands the cart the hit as fractions of that shelf's
// bounding box: x mirrored across the width (1 at the minimum-x side), y up the height, z 0. The ray
// passes through other colliders, such as the products standing on the shelf.
//
// The interval restarts at every attempt, whether or not a sample follows. In the development view a
// red line joins the sampler to the hit point.

#include <optional>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "engine/Ref.h"
#include "navigation/DebugLine.h"
#include "store/shoppingCart.h"

namespace navigation {

class linealRaycast : public engine::Component {
public:
    float timeLapse = 0.1f;                 // seconds between sampling attempts
    engine::Ref<store::shoppingCart> Cart;  // receives the samples

    // The shelf fractions of a point on a box; nothing when the box is flat across width or height.
    static std::optional<engine::Vec3> shelfFraction(const engine::Bounds& shelf, const engine::Vec3& hit);

protected:
    void frame() override;     // samples when the interval has passed
    void disabled() override;  // takes the debug line away

private:
    void sample();

    double lastUpdate = 0.0;
    DebugLine hitLine_{"linealRaycast hit line", engine::Color::red()};
};

}  // namespace navigation
