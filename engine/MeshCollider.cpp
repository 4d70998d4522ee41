/*
 * Turns an indexed triangle list into world bounds and ray hits, skipping triangles whose indices
 * fall outside the vertex list. Bounds and ray tests both run the mesh check first, which logs bad
 * data once, then apply the same per-triangle filter themselves. They step through whole triangles
 * only, so leftover indices are never read.
 */
#include "engine/MeshCollider.h"

#include <fmt/format.h>

#include <limits>

#include "engine/EngineLogTexts.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace engine {

void MeshCollider::setMesh(std::vector<Vec3> newVertices, std::vector<int> newIndices) {
    vertices = std::move(newVertices);
    indices = std::move(newIndices);
    checked_ = false;
    check();
}

// The caller must ensure that firstIndex + 2 lies within indices; only the values stored there are
// checked.
bool MeshCollider::usable(size_t firstIndex) const {
    for (size_t i = firstIndex; i < firstIndex + 3; ++i)
        if (indices[i] < 0 || static_cast<size_t>(indices[i]) >= vertices.size()) return false;
    return true;
}

void MeshCollider::check() const {
    if (checked_) return;
    // Editing the public vectors later does not clear this flag, so such a change goes unreported,
    // though usable() still filters it.
    checked_ = true;
    // Integer division drops the remainder: 8 indices give 2 triangles and 2 leftovers.
    const size_t triangles = indices.size() / 3;
    size_t ignored = 0;
    for (size_t first = 0; first < triangles * 3; first += 3)
        if (!usable(first)) ++ignored;
    const std::string path = object().path();
    if (ignored > 0)
        log().warning(fmt::format(log_texts::kIndicesOutOfRange, path, ignored, triangles, vertices.size()), &object());
    if (const size_t leftover = indices.size() % 3; leftover > 0)
        log().warning(fmt::format(log_texts::kLeftoverIndices, path, leftover), &object());
}

Bounds MeshCollider::bounds() const {
    check();
    const Mat4 toWorld = transform().localToWorldMatrix();
    Vec3 lo(std::numeric_limits<float>::infinity());
    Vec3 hi(-std::numeric_limits<float>::infinity());
    for (size_t first = 0; first + 3 <= indices.size(); first += 3) {
        if (!usable(first)) continue;
        for (size_t i = first; i < first + 3; ++i) {
            const Vec3 p(toWorld * Vec4(vertices[static_cast<size_t>(indices[i])], 1.0f));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    // The box starts inverted and stays so when no triangle was usable.
    if (lo.x > hi.x) return {Vec3(toWorld[3]), Vec3(0.0f)};
    return Bounds::fromMinMax(lo, hi);
}

std::optional<Collider::SurfaceHit> MeshCollider::intersect(const Ray& unitRay, float maxDistance) const {
    check();
    const std::optional<LocalRay> local = toLocal(unitRay);
    if (!local) return std::nullopt;
    std::optional<SurfaceHit> nearest;
    float limit = maxDistance;
    for (size_t first = 0; first + 3 <= indices.size(); first += 3) {
        if (!usable(first)) continue;
        const Vec3& a = vertices[static_cast<size_t>(indices[first])];
        const Vec3 ab = vertices[static_cast<size_t>(indices[first + 1])] - a;
        const Vec3 ac = vertices[static_cast<size_t>(indices[first + 2])] - a;
        // Moller-Trumbore, without culling either face.
        const Vec3 p = glm::cross(local->direction, ac);
        const float det = glm::dot(ab, p);
        // Zero means the ray runs parallel to the triangle's plane or the triangle has no area.
        if (det == 0.0f) continue;
        const Vec3 s = local->origin - a;
        const float u = glm::dot(s, p) / det;
        // The negated form also rejects NaN.
        if (!(u >= 0.0f && u <= 1.0f)) continue;
        const Vec3 q = glm::cross(s, ab);
        const float v = glm::dot(local->direction, q) / det;
        if (!(v >= 0.0f && u + v <= 1.0f)) continue;
        // t is compared with maxDistance and returned unscaled, so the local ray must preserve
        // world distances. With maxDistance 10, a first hit at 10 counts; later ones must be
        // nearer.
        const float t = glm::dot(ac, q) / det;
        // The first triangle met keeps a tie, as the first collider does among colliders.
        if (!(t >= 0.0f && (nearest ? t < limit : t <= limit))) continue;
        const std::optional<Vec3> normal = unitVector(local->normalToWorld * glm::cross(ab, ac));
        if (!normal) continue;
        nearest = SurfaceHit{t, facingAgainst(*normal, unitRay.direction)};
        limit = t;
    }
    return nearest;
}

}  // namespace engine
