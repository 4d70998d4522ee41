#pragma once
// A sphere collider. Its world radius is radius times the largest absolute component of the
// object's world scale, so a non-uniform scale keeps it a sphere that encloses the scaled one.

#include "engine/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    Vec3 center{0.0f};    // local space
    float radius = 0.5f;  // local space; a zero radius is never hit

    float worldRadius() const;       // radius times the largest absolute world scale component
    Bounds bounds() const override;  // a cube of half-size worldRadius() about the world centre

protected:
    std::optional<SurfaceHit> intersect(const Ray& unitRay, float maxDistance) const override;
};

}  // namespace engine
