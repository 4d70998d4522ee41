#include "engine/BoxCollider.h"

#include <limits>

#include "engine/Transform.h"

namespace engine {

Bounds BoxCollider::bounds() const {
    const Mat4 toWorld = transform().localToWorldMatrix();
    const Vec3 half = glm::abs(size) * 0.5f;
    // Each local half-edge adds its world image's absolute components to the extents.
    const Vec3 extents =
        glm::abs(Vec3(toWorld[0])) * half.x + glm::abs(Vec3(toWorld[1])) * half.y + glm::abs(Vec3(toWorld[2])) * half.z;
    return {Vec3(toWorld * Vec4(center, 1.0f)), extents};
}

namespace {

// Where a ray crosses one face of a box: the parameter along the ray, and the face's outward normal
// as an axis and a sign.
struct Crossing {
    float t;
    int axis = -1;
    float sign = 0.0f;
};

}  // namespace

std::optional<Collider::SurfaceHit> BoxCollider::intersect(const Ray& unitRay, float maxDistance) const {
    const std::optional<LocalRay> local = toLocal(unitRay);
    if (!local) return std::nullopt;
    const Vec3 half = glm::abs(size) * 0.5f;
    const Vec3 lo = center - half;
    const Vec3 hi = center + half;
    Crossing entry{-std::numeric_limits<float>::infinity()};
    Crossing exit{std::numeric_limits<float>::infinity()};
    for (int k = 0; k < 3; ++k) {
        const float o = local->origin[k];
        const float d = local->direction[k];
        if (d == 0.0f) {
            if (o < lo[k] || o > hi[k]) return std::nullopt;
            continue;
        }
        const float toLo = (lo[k] - o) / d;
        const float toHi = (hi[k] - o) / d;
        const float sign = d > 0.0f ? 1.0f : -1.0f;
        const Crossing in{d > 0.0f ? toLo : toHi, k, -sign};
        const Crossing out{d > 0.0f ? toHi : toLo, k, sign};
        if (in.t > entry.t) entry = in;
        if (out.t < exit.t) exit = out;
    }
    if (entry.t > exit.t || exit.t < 0.0f) return std::nullopt;
    // From inside the box the ray meets the face it leaves through.
    const Crossing& face = entry.t >= 0.0f ? entry : exit;
    if (face.axis < 0 || face.t > maxDistance) return std::nullopt;
    const Vec3 normal = unitVector(local->normalToWorld[face.axis] * face.sign).value_or(-unitRay.direction);
    return SurfaceHit{face.t, facingAgainst(normal, unitRay.direction)};
}

}  // namespace engine
