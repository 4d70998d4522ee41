// The colour ramp of Heatmap: levels to colours.
#include <cmath>

#include "heatmap/Heatmap.h"

namespace heatmap {

namespace {

struct Rgb {
    float r, g, b;
};

// The band that holds a level, tested from red downwards.
Rgb rampColor(float level) {
    const float red = static_cast<float>(Heatmap::RED_THRESHOLD);
    const float green = static_cast<float>(Heatmap::GREEN_THRESHOLD);
    const float blue = static_cast<float>(Heatmap::BLUE_THRESHOLD);
    const float minimum = static_cast<float>(Heatmap::MINIMUM_THRESHOLD);
    if (level >= red && level <= 255.0f) return {level, 12.0f * (255.0f - level), 0.0f};
    if (level >= green && level <= red - 1.0f) return {255.0f - 8.0f * ((red - 1.0f) - level), 255.0f, 0.0f};
    if (level >= blue && level <= green - 1.0f) return {0.0f, 255.0f, 5.0f * ((green - 1.0f) - level)};
    if (level >= minimum && level <= blue - 1.0f) return {0.0f, 255.0f - 5.0f * ((blue - 1.0f) - level), 255.0f};
    return {0.0f, 0.0f, 255.0f};
}

}  // namespace

std::vector<engine::Color> Heatmap::ColorArray(const engine::Color& col, int arraySize) {
    return std::vector<engine::Color>(arraySize > 0 ? static_cast<size_t>(arraySize) : 0, col);
}

std::span<engine::Color> Heatmap::Colorize(std::span<engine::Color> pixels) {
    for (engine::Color& pixel : pixels) {
        // The level is the stored 8-bit alpha; rounding keeps a level read back through floats whole,
        // so it lands in the band of its integer value.
        const float L = std::round(pixel.a * 255.0f);
        if (L == 0.0f) continue;
        const Rgb c = rampColor(L);
        pixel = NormalizeColor({c.r, c.g, c.b, L * 0.5f});
    }
    return pixels;
}

engine::Color Heatmap::NormalizeColor(const engine::Color& col) {
    return {col.r / 255.0f, col.g / 255.0f, col.b / 255.0f, col.a / 255.0f};
}

}  // namespace heatmap
