/*
 * Looks up the fixed pitch and yaw of the six mono views; the view number is the table's row, so
 * the rows must keep the order of the camera pixel buffer's slots.
 */
#include "capture/ViewPoses.h"

#include <array>
#include <cassert>

namespace QuorToolKit {

engine::Vec3 MonoViewEulerAngles(int view) {
    static constexpr std::array<std::array<float, 2>, MonoViewCount> pitchYaw{{
        {0.0f, 90.0f},   // +X
        {0.0f, -90.0f},  // -X
        {90.0f, 0.0f},   // down
        {-90.0f, 0.0f},  // up
        {0.0f, 0.0f},    // +Z
        {0.0f, 180.0f},  // -Z
    }};
    assert(view >= 0 && view < MonoViewCount && "QuorToolKit::MonoViewEulerAngles(): a mono view is 0 to 5");
    const auto& [pitch, yaw] = pitchYaw[size_t(view)];
    return {pitch, yaw, 0.0f};
}

}  // namespace QuorToolKit
