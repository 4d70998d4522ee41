#pragma once
// A guide line bowed by an inverted parabola over the point index: point i stands at the end point's
// height plus int2 * u² + b * i + offY, where u = i / slopeIntensity * window - windowWidth + offX.

#include "navigation/StraightLineParam.h"

namespace navigation {

class ParabLineParam : public StraightLineParam {
public:
    float offY = 1.0f;             // vertical shift
    float offX = 0.0f;             // horizontal shift
    float slopeIntensity = 25.0f;  // divisor of the point index
    float window = 1.0f;           // scale after that division
    float windowWidth = 1.0f;      // subtracted after scaling
    float int2 = -1.0f;            // coefficient of the squared term
    float b = 0.0f;                // coefficient of the linear term, in the raw index

protected:
    engine::Vec3 point(int i, const engine::Vec3& start, const engine::Vec3& end) const override;

private:
    float InvParabola(float x, float xShift, float yShift) const;  // the height at point index x
};

}  // namespace navigation
