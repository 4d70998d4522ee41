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

// Clamps to [0, 1] and rounds to the nearest of 256 levels, halves up. Inline, as canvases quantise every
// channel of every pixel through it.
inline uint8_t toByte(float channel) {
    if (!(channel > 0.0f)) return 0;  // also catches NaN
    if (channel >= 1.0f) return 255;
    // std::lround without the call: a float below 256 plus a half is exact in double, so truncating rounds.
    return static_cast<uint8_t>(static_cast<double>(channel * 255.0f) + 0.5);  // NOLINT(bugprone-incorrect-roundings)
}

}  // namespace engine
