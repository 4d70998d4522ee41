#pragma once
// Moves its object around a centre in the parent's horizontal plane and logs each full turn.

#include "engine/Component.h"
#include "engine/MathTypes.h"

namespace demo {

class Orbit : public engine::Component {
public:
    engine::Vec3 center{0.0f};       // in the parent's space
    float radius = 1.0f;             // metres
    float degreesPerSecond = 90.0f;  // positive turns +z towards +x

    double turnSeconds() const;  // scaled seconds of one full turn; infinite when standing still

protected:
    void setUp() override;
    void enabled() override;
    void disabled() override;
    void frame() override;

private:
    engine::Routine countTurns();
    void place();

    double angle_ = 0.0;  // degrees from +z, in [0, 360)
};

}  // namespace demo
