#include "engine/Physics.h"

#include <algorithm>
#include <cassert>

#include "engine/Collider.h"

namespace engine {

SceneObject& RaycastHit::object() const { return collider->object(); }

std::optional<RaycastHit> Physics::raycast(const Ray& ray, float maxDistance) const {
    return raycast(ray, maxDistance, [](const Collider&) { return true; });
}

std::optional<RaycastHit> Physics::raycast(const Ray& ray, float maxDistance,
                                           const std::function<bool(const Collider&)>& accept) const {
    // Each collider is asked only for hits no farther than the nearest so far; an equal distance does
    // not replace it, so the collider registered first wins a tie.
    // The ray is made unit once for every collider rather than by each.
    const std::optional<Ray> unit = unitRay(ray);
    if (!unit) return std::nullopt;
    std::optional<RaycastHit> nearest;
    for (Collider* collider : colliders_) {
        if (!accept(*collider)) continue;
        std::optional<RaycastHit> hit = collider->raycastUnit(*unit, nearest ? nearest->distance : maxDistance);
        if (hit && (!nearest || hit->distance < nearest->distance)) nearest = std::move(hit);
    }
    return nearest;
}

void Physics::add(Collider& collider) {
    assert(std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end() &&
           "engine::Physics::add(): the collider is already registered");
    colliders_.push_back(&collider);
}

void Physics::remove(Collider& collider) { std::erase(colliders_, &collider); }

}  // namespace engine
