/*
 * Supplies the wave height for each point and leaves the ground position to raisedPoint, inside
 * the loop that genLine runs.
 */
#include "navigation/SinLineParam.h"

#include <cmath>

namespace navigation {

// With offset 1, xScale 0.5 and yScale 2, x = 2 gives 2 * sin(1.5), about 1.99.
float SinLineParam::sin(float x) const { return yScale * std::sin((offset + x) * xScale); }

engine::Vec3 SinLineParam::point(int i, const engine::Vec3& start, const engine::Vec3& end) const {
    return raisedPoint(i, start, end, sin(static_cast<float>(i)));
}

}  // namespace navigation
