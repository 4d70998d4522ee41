#pragma once
// A guide line that waves: point i stands at the end point's height plus sin(i).

#include "navigation/StraightLineParam.h"

namespace navigation {

class SinLineParam : public StraightLineParam {
public:
    float xScale = 1.0f;  // radians per point
    float yScale = 1.0f;  // amplitude, metres
    float offset = 0.0f;  // added to the point index before scaling

    float sin(float x) const;  // yScale * sin((offset + x) * xScale), in radians

protected:
    engine::Vec3 point(int i, const engine::Vec3& start, const engine::Vec3& end) const override;
};

}  // namespace navigation
