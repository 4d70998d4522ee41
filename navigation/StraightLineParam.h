#pragma once
// Line generators: components that write `num` points from a start towards an end into a line
// renderer. This one draws a straight line; ParabLineParam and SinLineParam derive from it and raise
// each point by a curve measured from the end point's height.
//
// Point i lies at fraction i / num of the way, so the last point stops one step short of the end.

#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "engine/Ref.h"
#include "engine/render/LineRenderer.h"
#include "navigation/IGenLine.h"

namespace navigation {

class StraightLineParam : public engine::Component, public IGenLine {
public:
    engine::Ref<engine::render::LineRenderer> line;  // receives the points
    int num = 10;                                    // points written; none when 0 or less

    void genLine(const engine::Vec3& start, const engine::Vec3& end) final;  // sets the points 0 .. num - 1

protected:
    void start() override;  // reports a missing line once
    virtual engine::Vec3 point(int i, const engine::Vec3& start, const engine::Vec3& end) const;  // point i
    // Point i across the ground between start and end, at the end's height raised by `height`.
    engine::Vec3 raisedPoint(int i, const engine::Vec3& start, const engine::Vec3& end, float height) const;
};

}  // namespace navigation
