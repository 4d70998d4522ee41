#pragma once
// The nearest point of a collider's surface to a point in the world, for keeping a shape out of the
// scene's colliders (the character controller pushes its capsule out along the normal).
//
// Boxes and spheres are solid: a point inside one has a negative distance and the normal points out
// through the nearest face. Meshes are two-sided surfaces with no inside; a point on a triangle gets
// the triangle's normal turned upwards. A box whose object is sheared by a parent's non-uniform scale
// is treated as if its axes were square to each other.

#include <optional>

#include "engine/Collider.h"
#include "engine/MathTypes.h"

namespace platform {

struct SurfacePoint {
    engine::Vec3 point{0.0f};   // on the surface, in the world
    engine::Vec3 normal{0.0f};  // unit, from the surface towards the outside where the query point is
    float distance = 0.0f;      // from the query point to the surface; negative inside a box or sphere
};

// Nothing for a shape flattened by a zero scale, an empty mesh or an unknown collider type.
std::optional<SurfacePoint> nearestSurfacePoint(const engine::Collider& collider, const engine::Vec3& point);

}  // namespace platform
