#include "engine/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"

namespace engine {

float SphereCollider::worldRadius() const {
    const Vec3 scale = glm::abs(transform().lossyScale());
    return std::abs(radius) * std::max({scale.x, scale.y, scale.z});
}

Bounds SphereCollider::bounds() const { return {transform().transformPoint(center), Vec3(worldRadius())}; }

std::optional<Collider::SurfaceHit> SphereCollider::intersect(const Ray& unitRay, float maxDistance) const {
    const float r = worldRadius();
    if (!(r > 0.0f) || !std::isfinite(r)) return std::nullopt;
    const Vec3 c = transform().transformPoint(center);
    const Vec3 toOrigin = unitRay.origin - c;
    const float along = glm::dot(toOrigin, unitRay.direction);
    // The squared miss distance from the ray's closest point keeps far-away spheres precise, where
    // the textbook discriminant would cancel out.
    const Vec3 closest = toOrigin - along * unitRay.direction;
    const float discriminant = r * r - glm::dot(closest, closest);
    if (discriminant < 0.0f) return std::nullopt;
    const float halfChord = std::sqrt(discriminant);
    const float tExit = -along + halfChord;
    if (tExit < 0.0f) return std::nullopt;
    const float tEntry = -along - halfChord;
    // From inside the sphere the ray meets it where it leaves.
    const float t = tEntry >= 0.0f ? tEntry : tExit;
    if (t > maxDistance) return std::nullopt;
    const Vec3 normal = unitVector(unitRay.at(t) - c).value_or(-unitRay.direction);
    return SurfaceHit{t, facingAgainst(normal, unitRay.direction)};
}

}  // namespace engine
