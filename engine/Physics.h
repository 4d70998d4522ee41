#pragma once
// Ray casts and bounds over the colliders of the running scene.
//
// A collider takes part while it is enabled on an active object; it registers itself here when it
// becomes so and leaves when it stops being so.

#include <limits>
#include <optional>
#include <vector>

#include "engine/MathTypes.h"
#include "engine/Ref.h"

namespace engine {

class Collider;
class SceneObject;

struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
    Ref<Collider> collider;
    SceneObject& object() const;   // the object the collider is on
};

class Physics {
public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = kUnlimited) const;  // the nearest hit
    const std::vector<Collider*>& colliders() const { return colliders_; }

    void add(Collider& collider);     // called by a collider that became enabled and active
    void remove(Collider& collider);

private:
    std::vector<Collider*> colliders_;
};

}  // namespace engine
