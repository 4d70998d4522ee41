#pragma once
// How the cart's placement marker moves from one item's place to the next. Each move is a
// translation in the marker's own axes; "inside" means inside the loading volume's world box:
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

// Two places closer than a quarter of the smallest non-zero step are the same place.
bool isSamePlace(const engine::Vec3& a, const engine::Vec3& b, const SlotSteps& steps);
// One step of the rule.
void stepSlot(engine::Transform& marker, const SlotSteps& steps, const std::optional<engine::Bounds>& volume);
// Steps the marker on while it stands on a taken place, at most `maxSteps` times.
void skipTaken(engine::Transform& marker, std::span<const engine::Vec3> taken, const SlotSteps& steps,
               const std::optional<engine::Bounds>& volume, int maxSteps);

}  // namespace store
