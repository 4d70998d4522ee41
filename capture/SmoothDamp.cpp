#include "capture/SmoothDamp.h"

#include <cmath>

namespace QuorToolKit {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    if (!(smoothTime > 0.0f)) {
        velocity = 0.0f;
        return target;
    }
    // Relative to the target, x'' = -w^2 x - 2 w x' has the solution x(t) = (x0 + (v0 + w x0) t) e^(-w t).
    const double omega = 2.0 / smoothTime;
    const double offset = double(current) - target;
    const double decay = std::exp(-omega * deltaTime);
    const double drift = (velocity + omega * offset) * deltaTime;
    velocity = float((velocity - omega * drift) * decay);
    return float(target + (offset + drift) * decay);
}

engine::Vec3 SmoothDamp(const engine::Vec3& current, const engine::Vec3& target, engine::Vec3& velocity,
                        float smoothTime, float deltaTime) {
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime),
            SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime)};
}

}  // namespace QuorToolKit
