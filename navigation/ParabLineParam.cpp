/*
 * Supplies only the height curve; raisedPoint() does the placing.
 */
#include "navigation/ParabLineParam.h"

namespace navigation {

engine::Vec3 ParabLineParam::point(int i, const engine::Vec3& start, const engine::Vec3& end) const {
    return raisedPoint(i, start, end, InvParabola(static_cast<float>(i), offX, offY));
}

float ParabLineParam::InvParabola(float x, float xShift, float yShift) const {
    // With the defaults, x = 0, 25 and 50 give u = -1, 0 and 1, so heights 0, 1 and 0.
    const float u = x / slopeIntensity * window - windowWidth + xShift;
    return int2 * u * u + b * x + yShift;
}

}  // namespace navigation
