/*
 * Takes a world ray through the steps common to all shapes and leaves the geometry to each shape's
 * intersect(). raycast() makes the ray unit length and passes it to raycastUnit(), which checks
 * the range and turns the shape's answer into a hit with a world point. A shape can call toLocal()
 * to work in its own space; the inverse matrix is cached there between casts.
 */
#include "engine/Collider.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Transform.h"

namespace engine {
namespace {

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool finite(const glm::mat3& m) { return finite(m[0]) && finite(m[1]) && finite(m[2]); }

// The inverse of the matrix's linear part; nothing when it flattens space or cannot be inverted finitely.
std::optional<glm::mat3> linearInverse(const Mat4& toWorld) {
    const glm::mat3 linear(toWorld);
    const float determinant = glm::determinant(linear);
    // Written as a negation so that a NaN determinant is turned away along with zero.
    if (!(std::abs(determinant) > 0.0f)) return std::nullopt;
    const glm::mat3 inverse = glm::inverse(linear);
    if (!finite(inverse)) return std::nullopt;
    return inverse;
}

}  // namespace

std::optional<Vec3> unitVector(const Vec3& v) {
    if (!finite(v)) return std::nullopt;
    // Dividing by the largest component first keeps very long and very short vectors from
    // overflowing or underflowing the length.
    const Vec3 magnitude = glm::abs(v);
    const float largest = std::max({magnitude.x, magnitude.y, magnitude.z});
    if (largest == 0.0f) return std::nullopt;
    // For (1e30, 0, 0) the squared length would overflow a float; divided by 1e30 first, the
    // vector is (1, 0, 0).
    return glm::normalize(v / largest);
}

std::optional<Ray> unitRay(const Ray& ray) {
    if (!finite(ray.origin)) return std::nullopt;
    const std::optional<Vec3> direction = unitVector(ray.direction);
    if (!direction) return std::nullopt;
    return Ray{ray.origin, *direction};
}

Vec3 facingAgainst(const Vec3& normal, const Vec3& direction) {
    return glm::dot(normal, direction) > 0.0f ? -normal : normal;
}

std::optional<RaycastHit> Collider::raycast(const Ray& ray, float maxDistance) {
    const std::optional<Ray> unit = unitRay(ray);
    if (!unit) return std::nullopt;
    return raycastUnit(*unit, maxDistance);
}

std::optional<RaycastHit> Collider::raycastUnit(const Ray& unit, float maxDistance) {
    // The negation also refuses a NaN distance; 0 passes.
    if (!(maxDistance >= 0.0f)) return std::nullopt;
    const std::optional<SurfaceHit> hit = intersect(unit, maxDistance);
    if (!hit) return std::nullopt;
    return RaycastHit{unit.at(hit->distance), hit->normal, hit->distance, Ref<Collider>(this)};
}

std::optional<Collider::LocalRay> Collider::toLocal(const Ray& unitRay) const {
    const Mat4 toWorld = transform().localToWorldMatrix();
    if (!invertedOnce_ || std::memcmp(&toWorld, &inverted_, sizeof toWorld) != 0) {
        invertedOnce_ = true;
        inverted_ = toWorld;
        inverse_ = linearInverse(toWorld);
    }
    if (!inverse_) return std::nullopt;
    const glm::mat3& inverse = *inverse_;
    const Vec3 translation(toWorld[3]);
    // The direction is deliberately not normalised again. Under a scale of 2 it becomes 0.5 long,
    // so a face 1 local unit away is reached at 1 / 0.5 = 2, the world distance. Normals take the
    // inverse's transpose, which keeps them perpendicular to the surface under uneven scale.
    return LocalRay{inverse * (unitRay.origin - translation), inverse * unitRay.direction, glm::transpose(inverse)};
}

void Collider::enabled() { physics().add(*this); }

void Collider::disabled() { physics().remove(*this); }

}  // namespace engine
