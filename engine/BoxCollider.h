#pragma once
// A box collider: a box in the object's local space, so an oriented box in the world.

#include "engine/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    Vec3 center{0.0f};  // local space
    Vec3 size{1.0f};    // full edge lengths, local space; a zero edge makes a flat box, hit on its faces

    Bounds bounds() const override;  // the world-aligned box around the oriented box

protected:
    std::optional<SurfaceHit> intersect(const Ray& unitRay, float maxDistance) const override;
};

}  // namespace engine
