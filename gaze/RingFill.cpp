/*
 * Empties the ring pair by pair: the amount picks the boundary pair, and the vertices after it
 * take the fill.
 */
#include "gaze/RingFill.h"

#include <algorithm>
#include <cmath>

namespace gaze {

std::vector<engine::Color> ringFillColors(size_t vertexCount, float amount, const engine::Color& fill) {
    // Clamped so that no amount can index outside the ring.
    const float clamped = std::clamp(amount, 0.0f, 1.0f);
    const float n = static_cast<float>(vertexCount);
    // An even index, so no pair is split: with 8 vertices, 0.625 gives i = 4 and fade 0.5, while 1
    // gives i = 8 and leaves every vertex clear.
    const size_t i = 2 * static_cast<size_t>(std::floor(n * 0.5f * clamped));
    std::vector<engine::Color> colors(vertexCount, engine::Color::clear());
    if (i + 1 < vertexCount) {
        const float fade = 1.0f - (n * clamped - static_cast<float>(i)) * 0.5f;
        colors[i] = colors[i + 1] = {fill.r, fill.g, fill.b, fade};
    }
    for (size_t v = i + 2; v < vertexCount; ++v) colors[v] = fill;
    return colors;
}

}  // namespace gaze
