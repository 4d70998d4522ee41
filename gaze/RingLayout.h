#pragma once
// The overlay's copy of the reticle ring, laid out for the fill. The platform's ring starts on the
// right and steps counter-clockwise as the viewer sees it; the fill starts at the top and runs
// clockwise, before the overlay's own turn and mirror choose the start and the direction.

#include <cstdint>
#include <vector>

#include "engine/MathTypes.h"

namespace gaze {

// Ring uvs (angle, inner/outer) with each angle a taken to 90 degrees - a: the first pair at the top,
// the next ones clockwise from it.
std::vector<engine::Vec2> clockwiseFromTop(const std::vector<engine::Vec2>& uvs);
// The triangles with their winding reversed, so they keep facing the viewer after clockwiseFromTop().
std::vector<uint32_t> reversedWinding(const std::vector<uint32_t>& indices);

}  // namespace gaze
