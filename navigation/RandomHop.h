#pragma once
// Where the section teleport's random hop puts its object, relative to the object's parent: a
// direction on the unit sphere with its height raised to at least 0.5 (and not normalised again),
// scaled by a distance of 1.5 m to 3.5 m, so the spot never lies below the parent's origin.

#include <random>

#include "engine/MathTypes.h"

namespace navigation {

inline constexpr float kHopMinHeight = 0.5f;     // of the direction, after the clamp
inline constexpr float kHopMinDistance = 1.5f;   // metres, at r = 0
inline constexpr float kHopDistanceSpan = 2.0f;  // metres added at r = 1

engine::Vec3 hopPosition(const engine::Vec3& direction, float r);  // the spot for a unit direction and r in [0, 1]
engine::Vec3 randomHopPosition(std::mt19937& random);              // a uniform direction and r

}  // namespace navigation
