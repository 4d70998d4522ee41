#pragma once
// A colour as four floats in [0, 1]; an 8-bit store clamps and quantises to the nearest level.

#include <cstdint>

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    friend bool operator==(const Color&, const Color&) = default;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
};

// Clamps to [0, 1] and rounds to the nearest of 256 levels, halves up; NaN is 0. Inline and without
// branches, as canvases quantise every channel of every pixel through it and loops of it vectorise.
inline uint8_t toByte(float channel) {
    float level = channel * 255.0f;
    level = level > 0.0f ? level : 0.0f;  // NaN fails the comparison too
    level = level < 255.0f ? level : 255.0f;
    // The fraction of a float at or above 0 is exact, so comparing it with a half rounds halves up.
    const int whole = static_cast<int>(level);
    return static_cast<uint8_t>(whole + (level - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}

float linearFromSrgb(float channel);   // an sRGB-encoded channel as linear light, by the sRGB curve
Color linearFromSrgb(const Color& c);  // r, g and b decoded; alpha as it is
// WCAG 2 relative luminance (0 for black, 1 for white) and the contrast ratio of two colours, from 1 to
// 21; alpha is not looked at.
float relativeLuminance(const Color& c);
float contrastRatio(const Color& a, const Color& b);
// `preferred` when its contrast ratio with `background` is at least kReadableContrast, else black or
// white, whichever has the higher ratio (one of them always reaches it).
inline constexpr float kReadableContrast = 4.5f;
Color readableOn(const Color& background, const Color& preferred);

}  // namespace engine
