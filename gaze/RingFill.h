#pragma once
// The vertex colours that show a ring overlay filled by an amount, for a ring whose vertices come in
// consecutive pairs stepping around it (inner, outer).

#include <cstddef>
#include <vector>

#include "engine/Color.h"

namespace gaze {

// Pairs from the start of the vertex order turn transparent as the amount grows from 0 to 1 (clamped);
// the pair at the boundary fades linearly, the rest keep the fill colour with its own alpha.
std::vector<engine::Color> ringFillColors(size_t vertexCount, float amount, const engine::Color& fill);

}  // namespace gaze
