/*
 * Picks a method by the collider's concrete type, trying box, sphere and mesh casts in turn, and
 * hands the world-space query to the matching helper. The box is solved in its own unit axes with
 * lengths kept in world units, the sphere from its centre, and the mesh by keeping the nearest of
 * its triangles. The helpers share no state, so calls do not depend on each other.
 */
#include "platform/SurfacePoint.h"

#include <cmath>

#include "engine/BoxCollider.h"
#include "engine/MeshCollider.h"
#include "engine/SphereCollider.h"
#include "engine/Transform.h"

namespace platform {
namespace {

using engine::Vec3;

std::optional<SurfacePoint> nearestOnBox(const engine::BoxCollider& box, const Vec3& p) {
    const engine::Mat4 toWorld = box.transform().localToWorldMatrix();
    const Vec3 centre(toWorld * engine::Vec4(box.center, 1.0f));
    // The box in world units: its centre, its unit axes and its half-edges along them.
    Vec3 axes[3];
    Vec3 half;
    for (int i = 0; i < 3; ++i) {
        // A matrix column is one object axis in the world and its length the scale along it: a
        // size of 2 under a scale of 3 gives a half-edge of 3.
        const Vec3 column(toWorld[i]);
        const float length = glm::length(column);
        // The negated comparison turns away a NaN length as well as zero, before the division
        // below.
        if (!(length > 0.0f)) return std::nullopt;
        axes[i] = column / length;
        half[i] = 0.5f * std::abs(box.size[i]) * length;
    }
    const Vec3 local(glm::dot(p - centre, axes[0]), glm::dot(p - centre, axes[1]), glm::dot(p - centre, axes[2]));
    const auto toWorldPoint = [&](const Vec3& q) { return centre + q.x * axes[0] + q.y * axes[1] + q.z * axes[2]; };

    const Vec3 clamped = glm::clamp(local, -half, half);
    if (clamped != local) {
        // With half-edges of 1 and local (3, 0.5, 0), clamped is (1, 0.5, 0), so the normal
        // follows the first axis and the distance is 2. Beyond an edge or corner the normal slants
        // between the faces.
        const Vec3 outside = local - clamped;
        const Vec3 away = toWorldPoint(outside) - centre;
        return SurfacePoint{toWorldPoint(clamped), glm::normalize(away), glm::length(outside)};
    }
    // Inside: out through the face with the least depth.
    int face = 0;
    // With half-edges (1, 2, 3) and local (-0.8, 0, 0) the depths are 0.2, 2 and 3: the way out is
    // the negative first face, at distance -0.2. On a tie the earlier axis wins.
    const Vec3 depth = half - glm::abs(local);
    for (int i = 1; i < 3; ++i)
        if (depth[i] < depth[face]) face = i;
    const float side = local[face] < 0.0f ? -1.0f : 1.0f;
    Vec3 onFace = local;
    onFace[face] = side * half[face];
    return SurfacePoint{toWorldPoint(onFace), side * axes[face], -depth[face]};
}

std::optional<SurfacePoint> nearestOnSphere(const engine::SphereCollider& sphere, const Vec3& p) {
    const float radius = sphere.worldRadius();
    if (!(radius > 0.0f)) return std::nullopt;
    const Vec3 centre = sphere.transform().transformPoint(sphere.center);
    const float length = glm::length(p - centre);
    // At the exact centre every direction is equally near, so up is chosen instead of dividing by
    // zero.
    const Vec3 normal = length > 0.0f ? (p - centre) / length : Vec3(0, 1, 0);
    return SurfacePoint{centre + normal * radius, normal, length - radius};
}

// The point of a non-degenerate triangle nearest to p, found by the region of the triangle's plane
// (a corner, an edge or the inside) that p projects into.
Vec3 nearestOnTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c) {
    const Vec3 ab = b - a, ac = c - a;
    const float d1 = glm::dot(ab, p - a), d2 = glm::dot(ac, p - a);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const float d3 = glm::dot(ab, p - b), d4 = glm::dot(ac, p - b);
    if (d3 >= 0.0f && d4 <= d3) return b;
    // vc, vb and va are unscaled weights of c, b and a; one at or below zero puts the projection
    // on or beyond the opposite edge. For a (0,0), b (4,0), c (0,4) and p (1,-1), d1 is 4, d3 is
    // -12 and vc is -64, giving a + ab * 4/16, which is (1,0).
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const float d5 = glm::dot(ab, p - c), d6 = glm::dot(ac, p - c);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && d4 - d3 >= 0.0f && d5 - d6 >= 0.0f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float scale = 1.0f / (va + vb + vc);
    return a + ab * (vb * scale) + ac * (vc * scale);
}

std::optional<SurfacePoint> nearestOnMesh(const engine::MeshCollider& mesh, const Vec3& p) {
    const engine::Mat4 toWorld = mesh.transform().localToWorldMatrix();
    const auto vertex = [&](int index) { return Vec3(toWorld * engine::Vec4(mesh.vertices[size_t(index)], 1.0f)); };
    const auto inRange = [&](int index) { return index >= 0 && size_t(index) < mesh.vertices.size(); };
    std::optional<SurfacePoint> nearest;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const int ia = mesh.indices[i], ib = mesh.indices[i + 1], ic = mesh.indices[i + 2];
        if (!inRange(ia) || !inRange(ib) || !inRange(ic)) continue;
        const Vec3 a = vertex(ia), b = vertex(ib), c = vertex(ic);
        const Vec3 face = glm::cross(b - a, c - a);
        // A triangle without area has no normal and could make nearestOnTriangle divide by zero.
        if (!(glm::length(face) > 0.0f)) continue;
        const Vec3 q = nearestOnTriangle(p, a, b, c);
        const float distance = glm::length(p - q);
        if (nearest && distance >= nearest->distance) continue;
        const Vec3 upward = glm::normalize(face.y < 0.0f ? -face : face);
        nearest = SurfacePoint{q, distance > 0.0f ? (p - q) / distance : upward, distance};
    }
    return nearest;
}

}  // namespace

std::optional<SurfacePoint> nearestSurfacePoint(const engine::Collider& collider, const Vec3& point) {
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) return nearestOnBox(*box, point);
    if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider))
        return nearestOnSphere(*sphere, point);
    if (const auto* mesh = dynamic_cast<const engine::MeshCollider*>(&collider)) return nearestOnMesh(*mesh, point);
    return std::nullopt;
}

}  // namespace platform
