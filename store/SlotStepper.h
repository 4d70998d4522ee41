#pragma once
// How the cart's placement marker moves from one item's place to the next. Each move is a
// translation in the marker's own axes; "inside" means inside the loading volume:
//   1. one slot on along the row: (-incX, 0, 0)
//   2. if outside: back to the row's start and one row on: (3 incX, 0, -incZ)
//   3. if still outside: back to the first row and one layer up: (0, incY, 6 incZ)
// Without a volume every place is outside it.

#include <optional>
#include <span>

#include "engine/MathTypes.h"
#include "engine/Transform.h"

namespace store {

struct SlotSteps {
    float incX = 0.0f;
    float incY = 0.0f;
    float incZ = 0.0f;
};

// The loading volume as a box in its own frame, which turns and moves with the cart. A place is
// inside when it lies in the box or within kSlack of its surface: a slot the scene lays on a face
// of the box stays inside whatever float noise the cart's pose carries.
struct LoadingVolume {
    static constexpr float kSlack = 0.001f;  // in the box's own units (metres for an unscaled volume)

    engine::Mat4 worldToLocal{1.0f};
    engine::Bounds box;  // in the volume's own frame
    bool contains(const engine::Vec3& world) const;
};

// Two places closer than a quarter of the smallest non-zero step are the same place.
bool isSamePlace(const engine::Vec3& a, const engine::Vec3& b, const SlotSteps& steps);
// One step of the rule.
void stepSlot(engine::Transform& marker, const SlotSteps& steps, const std::optional<LoadingVolume>& volume);
// Steps the marker on while it stands on a taken place, at most `maxSteps` times.
void skipTaken(engine::Transform& marker, std::span<const engine::Vec3> taken, const SlotSteps& steps,
               const std::optional<LoadingVolume>& volume, int maxSteps);

}  // namespace store
