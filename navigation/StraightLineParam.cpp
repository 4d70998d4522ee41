/*
 * Fills a line renderer with points computed one at a time by the virtual point(), so a derived
 * generator changes the curve without touching the loop in genLine().
 */
#include "navigation/StraightLineParam.h"

#include "engine/Log.h"
#include "navigation/NavigationLogTexts.h"

namespace navigation {

void StraightLineParam::genLine(const engine::Vec3& start, const engine::Vec3& end) {
    if (!line) return;
    line->setPositionCount(num);
    for (int i = 0; i < num; ++i) line->setPosition(i, point(i, start, end));
}

void StraightLineParam::start() {
    if (!line) log().error(log_texts::kGeneratorWithoutLine, &object());
}

// Inside genLine()'s loop num is at least 1, so the division is defined. The casts keep 9 / 10 at
// 0.9 instead of 0.
engine::Vec3 StraightLineParam::point(int i, const engine::Vec3& start, const engine::Vec3& end) const {
    return start + (end - start) * (static_cast<float>(i) / static_cast<float>(num));
}

// Only x and z advance from start to end; start.y has no effect.
engine::Vec3 StraightLineParam::raisedPoint(int i, const engine::Vec3& start, const engine::Vec3& end,
                                            float height) const {
    const float n = static_cast<float>(num);
    const float step = static_cast<float>(i);
    return {start.x + (end.x - start.x) / n * step, end.y + height, start.z + (end.z - start.z) / n * step};
}

}  // namespace navigation
