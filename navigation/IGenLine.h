#pragma once
// What the pointer teleport calls to draw its guide line: something that fills a line with points
// from a start towards an end.

#include "engine/MathTypes.h"

namespace navigation {

class IGenLine {
public:
    virtual ~IGenLine() = default;
    virtual void genLine(const engine::Vec3& start, const engine::Vec3& end) = 0;  // writes the line's points
};

}  // namespace navigation
