#pragma once
// A colour as four bytes in the order red, green, blue, alpha: one texel of an RGBA8 texture.

#include <cstdint>

#include "engine/Color.h"

namespace engine::render {

struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    friend bool operator==(const Color32&, const Color32&) = default;
};

static_assert(sizeof(Color32) == 4, "texels are uploaded as tightly packed RGBA8");

// Inline, for the loops that turn whole pictures over.
inline Color32 toColor32(const Color& color) {  // clamps and quantises each channel
    return {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
}
inline Color toColor(Color32 color) {  // each byte over 255
    constexpr float scale = 1.0f / 255.0f;
    return {color.r * scale, color.g * scale, color.b * scale, color.a * scale};
}

}  // namespace engine::render
