#include "navigation/RandomHop.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace navigation {

engine::Vec3 hopPosition(const engine::Vec3& direction, float r) {
    engine::Vec3 d = direction;
    d.y = std::clamp(d.y, kHopMinHeight, 1.0f);
    return d * (kHopDistanceSpan * r + kHopMinDistance);
}

engine::Vec3 randomHopPosition(std::mt19937& random) {
    // A uniform height and a uniform angle around the vertical give a uniform point on the sphere.
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float y = 2.0f * unit(random) - 1.0f;
    const float angle = 2.0f * std::numbers::pi_v<float> * unit(random);
    const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
    const engine::Vec3 direction{ring * std::cos(angle), y, ring * std::sin(angle)};
    return hopPosition(direction, unit(random));
}

}  // namespace navigation
