#include "store/SampleMapping.h"

#include <cmath>

namespace store {

engine::Vec3 heatmapPixel(const engine::Vec3& sample, bool shelfMode, int width, int height) {
    const float u = shelfMode ? sample.x : (sample.z + 45.0f) / 48.0f;
    const float v = shelfMode ? sample.y : (24.0f - (sample.x + 12.0f)) / 24.0f;
    // Rounded down as floats: an integer conversion of a sample far off the plan would overflow.
    return {std::floor(u * static_cast<float>(width)), std::floor(v * static_cast<float>(height)), sample.z};
}

}  // namespace store
