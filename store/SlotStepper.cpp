/*
 * Moves the marker from slot to slot and past slots already filled. skipTaken compares the marker
 * with the taken places through isSamePlace and calls stepSlot until it is clear or the step
 * budget runs out. The marker's own pose is what carries progress from one step to the next.
 */
#include "store/SlotStepper.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace store {
namespace {

float samePlaceDistance(const SlotSteps& steps) {
    float smallest = std::numeric_limits<float>::infinity();
    for (const float step : {steps.incX, steps.incY, steps.incZ})
        if (step != 0.0f) smallest = std::min(smallest, std::abs(step));
    // With no step at all every place is the same; a millimetre tells float noise from a real gap.
    return std::isfinite(smallest) ? smallest / 4.0f : 0.001f;
}

}  // namespace

bool LoadingVolume::contains(const engine::Vec3& world) const {
    const engine::Vec3 local(worldToLocal * engine::Vec4(world, 1.0f));
    return engine::Bounds{box.center, box.extents + engine::Vec3(kSlack)}.contains(local);
}

bool isSamePlace(const engine::Vec3& a, const engine::Vec3& b, const SlotSteps& steps) {
    return glm::distance(a, b) < samePlaceDistance(steps);
}

void stepSlot(engine::Transform& marker, const SlotSteps& steps, const std::optional<LoadingVolume>& volume) {
    const auto inside = [&] { return volume && volume->contains(marker.position()); };
    marker.translate({-steps.incX, 0.0f, 0.0f});
    if (inside()) return;
    // Each translation starts from the failed probe before it. In the marker's axes with all steps
    // 1, a probe at (-3, 0, 0) goes to (0, 0, -1), and one at (0, 0, -6) to (0, 1, 0): three slots
    // a row, six rows a layer.
    marker.translate({3.0f * steps.incX, 0.0f, -steps.incZ});
    if (inside()) return;
    marker.translate({0.0f, steps.incY, 6.0f * steps.incZ});
}

void skipTaken(engine::Transform& marker, std::span<const engine::Vec3> taken, const SlotSteps& steps,
               const std::optional<LoadingVolume>& volume, int maxSteps) {
    const auto isTaken = [&](const engine::Vec3& place) {
        return std::ranges::any_of(taken, [&](const engine::Vec3& t) { return isSamePlace(t, place, steps); });
    };
    // When maxSteps runs out, the marker may still stand on a taken place.
    for (int i = 0; i < maxSteps && isTaken(marker.position()); ++i) stepSlot(marker, steps, volume);
}

}  // namespace store
