/*
 * Remembers the panel's local place once, then derives its distance anew each frame from the
 * nearest of six ray hits, so the panel returns by itself when the way clears.
 */
#include "navigation/ClearAhead.h"

#include <algorithm>
#include <optional>

#include "engine/Collider.h"
#include "engine/Physics.h"
#include "engine/Transform.h"

namespace navigation {

void ClearAhead::start() { place_ = transform().localPosition(); }

void ClearAhead::lateFrame() {
    float z = place_.z;
    // The margin is added to the reach so that a collider just behind the panel's place counts
    // too. With place 2.0 and nearest 1.0, a hit at 1.5 gives 1.4 and one at 0.5 gives 1.0. The
    // min keeps the lower bound from passing the upper, which std::clamp requires.
    if (const std::optional<float> blocked = nearestAhead(place_.z + kMargin))
        z = std::clamp(*blocked - kMargin, std::min(nearest, place_.z), place_.z);
    transform().setLocalPosition({place_.x, place_.y, z});
}

std::optional<float> ClearAhead::nearestAhead(float reach) const {
    const engine::Transform* rig = transform().parent();
    if (!rig || reach <= 0.0f) return std::nullopt;
    const auto outsideRig = [rig](const engine::Collider& collider) { return !collider.transform().isChildOf(*rig); };
    const engine::Vec3 forward = rig->forward();
    const engine::Vec3 across = rig->right() * halfWidth;
    const engine::Vec3 middle = rig->position() + rig->rotation() * engine::Vec3(place_.x, place_.y, 0.0f);
    std::optional<float> nearestHit;
    for (const float drop : {0.0f, below})
        for (const float side : {-1.0f, 0.0f, 1.0f}) {
            const engine::Ray ray{middle + across * side - rig->up() * drop, forward};
            // Each hit shortens the rays that follow, so a later hit can only replace it with one
            // no farther away.
            if (const auto hit = physics().raycast(ray, nearestHit.value_or(reach), outsideRig))
                nearestHit = hit->distance;
        }
    return nearestHit;
}

}  // namespace navigation
