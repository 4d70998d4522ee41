/*
 * Computes one texel's packed word on the CPU, channel by channel; the texel's alpha is not used.
 */
#include "capture/PackedColor.h"

#include <algorithm>
#include <cmath>

namespace QuorToolKit {

namespace {

// At gamma 2, channel 128 becomes 0.252 and so 64.
uint32_t gammaByte(uint8_t channel, float gamma) {
    const float raised = std::pow(float(channel) / 255.0f, gamma);
    return uint32_t(std::lround(std::clamp(raised, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

uint32_t TextureToBufferWord(engine::render::Color32 texel, float gamma) {
    return PackColor(gammaByte(texel.r, gamma), gammaByte(texel.g, gamma), gammaByte(texel.b, gamma));
}

}  // namespace QuorToolKit
