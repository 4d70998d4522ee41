#pragma once
// The packed colour word of the capture toolkit's GPU buffers: red in bits 16–23, green in bits 8–15, blue in
// bits 0–7, bits 24–31 zero. Every such buffer ends with one sentinel element that a kernel fills with
// BufferSentinelValue, so a read-back shows whether the kernel wrote its output.

#include <algorithm>
#include <cstdint>

#include "engine/paint/Color32.h"

namespace QuorToolKit {

inline constexpr uint32_t BufferSentinelValue = 1419455993u;  // 0x549B2DF9

constexpr uint32_t PackColor(uint32_t red, uint32_t green, uint32_t blue) {  // each channel a byte
    return (red << 16) | (green << 8) | blue;
}
constexpr uint8_t PackedRed(uint32_t word) { return uint8_t((word >> 16) & 255u); }
constexpr uint8_t PackedGreen(uint32_t word) { return uint8_t((word >> 8) & 255u); }
constexpr uint8_t PackedBlue(uint32_t word) { return uint8_t(word & 255u); }

// p to q by t, with t held to 0–1: the samplers blend neighbouring texels' channels with it.
constexpr float ClampedLerp(float p, float q, float t) { return p + (q - p) * std::clamp(t, 0.0f, 1.0f); }

// The word "TextureToBuffer" stores for a texel: each channel over 255, raised to `gamma`, scaled to 0–255 and
// rounded to the nearest byte, so gamma 1 keeps the texel's bytes.
uint32_t TextureToBufferWord(engine::render::Color32 texel, float gamma);

}  // namespace QuorToolKit
