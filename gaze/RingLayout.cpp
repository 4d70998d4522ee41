/*
 * Mirrors the ring's angles and flips its triangles to match; both functions return copies and
 * leave their input unchanged.
 */
#include "gaze/RingLayout.h"

#include <numbers>
#include <utility>

namespace gaze {

std::vector<engine::Vec2> clockwiseFromTop(const std::vector<engine::Vec2>& uvs) {
    std::vector<engine::Vec2> turned = uvs;
    // In radians, 0 becomes pi/2 and pi/2 becomes 0, so rising angles now fall.
    for (engine::Vec2& uv : turned) uv.x = 0.5f * std::numbers::pi_v<float> - uv.x;
    return turned;
}

std::vector<uint32_t> reversedWinding(const std::vector<uint32_t>& indices) {
    std::vector<uint32_t> reversed = indices;
    for (size_t t = 0; t + 2 < reversed.size(); t += 3) std::swap(reversed[t + 1], reversed[t + 2]);
    return reversed;
}

}  // namespace gaze
