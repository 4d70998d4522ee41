#pragma once
// Where a flight of the cart ends: a world point that moves rigidly with a frame (the cart, a display
// slot), so a flight that lands while that frame moves still lands on its place. Without a frame the
// point stands still in the world.

#include "engine/MathTypes.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace store {

class FlightAim {
public:
    static FlightAim fixed(const engine::Vec3& world);                             // a world point
    static FlightAim within(engine::Transform& frame, const engine::Vec3& world);  // moves with frame
    engine::Vec3 now() const;  // the point as the frame stands now; where it stood once the frame is gone

private:
    engine::Ref<engine::Transform> frame_;
    engine::Mat4 frameAtAim_{1.0f};
    engine::Vec3 atAim_{0.0f};
};

}  // namespace store
