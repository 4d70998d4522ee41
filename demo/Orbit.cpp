#include "demo/Orbit.h"

#include <cmath>
#include <limits>

#include "demo/DemoLogTexts.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace demo {

double Orbit::turnSeconds() const {
    if (degreesPerSecond == 0.0f) return std::numeric_limits<double>::infinity();
    return 360.0 / std::abs(static_cast<double>(degreesPerSecond));
}

void Orbit::setUp() { place(); }

// A turn is counted by time, not by the angle, so rounding in the summed angle can never count a
// turn twice; the motion and the count both stop while the component is disabled.
void Orbit::enabled() {
    if (std::isfinite(turnSeconds())) startRoutine(countTurns());
}

void Orbit::disabled() { stopAllRoutines(); }

void Orbit::frame() {
    angle_ = std::fmod(angle_ + degreesPerSecond * time().deltaTime(), 360.0);
    if (angle_ < 0.0) angle_ += 360.0;
    place();
}

engine::Routine Orbit::countTurns() {
    for (;;) {
        co_await engine::seconds(turnSeconds());
        log().info(log_texts::kOrbitComplete, &object());
    }
}

void Orbit::place() {
    const double radians = angle_ * (std::acos(-1.0) / 180.0);
    const engine::Vec3 offset(static_cast<float>(std::sin(radians)), 0.0f, static_cast<float>(std::cos(radians)));
    transform().setLocalPosition(center + radius * offset);
}

}  // namespace demo
