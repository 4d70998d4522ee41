#include "records/SampleMapping.h"

#include <cmath>

namespace records {

engine::Vec2 planFraction(const engine::Vec3& sample, bool shelfMode) {
    if (shelfMode) return {sample.x, sample.y};
    return {(sample.z + 45.0f) / kPlanWidthMetres, (kPlanHeightMetres - (sample.x + 12.0f)) / kPlanHeightMetres};
}

engine::Vec3 heatmapPixel(const engine::Vec3& sample, bool shelfMode, int width, int height) {
    const engine::Vec2 fraction = planFraction(sample, shelfMode);
    const float u = fraction.x;
    const float v = fraction.y;
    // Rounded down as floats: an integer conversion of a sample far off the plan would overflow.
    return {std::floor(u * static_cast<float>(width)), std::floor(v * static_cast<float>(height)), sample.z};
}

}  // namespace records
