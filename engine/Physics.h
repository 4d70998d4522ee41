#pragma once
// Ray casts and bounds over the colliders of the running scene.
//
// A collider takes part while it is enabled on an active object; it registers itself here when it
// becomes so and leaves when it stops being so. The shapes and the exact rules of a ray test
// (normalised directions, rays from inside a volume, normals) are in Collider.h.

#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "engine/MathTypes.h"
#include "engine/Ref.h"

namespace engine {

class Collider;
class SceneObject;

struct RaycastHit {
    Vec3 point{0.0f};       // where the ray meets the surface, in the world
    Vec3 normal{0.0f};      // unit surface normal, facing against the ray
    float distance = 0.0f;  // from the ray's origin along its unit direction
    Ref<Collider> collider;
    SceneObject& object() const;  // the object the collider is on
};

class Physics {
public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    // The nearest hit within maxDistance (inclusive); at equal distances, the collider registered first.
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = kUnlimited) const;
    // The same among the colliders `accept` takes; the others let the ray through.
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance,
                                      const std::function<bool(const Collider&)>& accept) const;
    const std::vector<Collider*>& colliders() const { return colliders_; }  // in registration order

    void add(Collider& collider);     // called by a collider that became enabled and active
    void remove(Collider& collider);  // called by a collider that stopped being so

private:
    std::vector<Collider*> colliders_;
};

}  // namespace engine
