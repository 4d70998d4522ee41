#include "navigation/linealRaycast.h"

#include "engine/Collider.h"
#include "engine/Physics.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace navigation {

std::optional<engine::Vec3> linealRaycast::shelfFraction(const engine::Bounds& shelf, const engine::Vec3& hit) {
    const engine::Vec3 size = shelf.size();
    const engine::Vec3 min = shelf.min();
    // A flat box would give infinite or undefined fractions, which the heatmap cannot place.
    if (!(size.x > 0.0f) || !(size.y > 0.0f)) return std::nullopt;
    return engine::Vec3((size.x - (hit.x - min.x)) / size.x, (hit.y - min.y) / size.y, 0.0f);
}

void linealRaycast::frame() {
    const double now = time().time();
    // Compared in float, the interval's own precision, so a frame exactly `timeLapse` after the last
    // attempt is not lost to the double clock's rounding (0.1 s frames against 0.1f).
    if (static_cast<float>(now - lastUpdate) < timeLapse) return;
    lastUpdate = now;
    if (Cart) sample();
}

void linealRaycast::disabled() { hitLine_.release(scene()); }

void linealRaycast::sample() {
    const engine::Vec3 origin = transform().position();
    // Products stand in front of the shelf and have colliders of their own; a look at one is a look
    // at the shelf, so the ray passes them on to the shelf behind.
    const auto onShelf = [](const engine::Collider& collider) { return collider.object().compareTag("lineal"); };
    const std::optional<engine::RaycastHit> hit =
        physics().raycast({origin, transform().forward()}, engine::Physics::kUnlimited, onShelf);
    if (!hit) return;
    hitLine_.draw(scene(), origin, hit->point);
    const engine::Collider* shelf = hit->collider.get();
    if (!shelf) return;
    if (const std::optional<engine::Vec3> fraction = shelfFraction(shelf->bounds(), hit->point))
        Cart->LogPosition(*fraction);
}

}  // namespace navigation
