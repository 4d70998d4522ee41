// Quantising a colour channel to a byte.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Color.h"

namespace {

// The first way of rounding, with the call: what toByte must keep giving.
uint8_t lroundByte(float channel) {
    if (!(channel > 0.0f)) return 0;
    if (channel >= 1.0f) return 255;
    return static_cast<uint8_t>(std::lround(channel * 255.0f));
}

TEST(Color, ToByteRoundsAsLroundAtEveryHalfLevelAndClamps) {
    for (int level = 0; level < 256; ++level) {
        // The floats on both sides of the channel value whose product lands on a half, and of the level itself.
        for (const float centre : {(static_cast<float>(level) + 0.5f) / 255.0f, static_cast<float>(level) / 255.0f}) {
            float below = centre, above = centre;
            for (int step = 0; step < 64; ++step) {
                ASSERT_EQ(engine::toByte(below), lroundByte(below)) << below;
                ASSERT_EQ(engine::toByte(above), lroundByte(above)) << above;
                below = std::nextafter(below, 0.0f);
                above = std::nextafter(above, 2.0f);
            }
        }
    }
    const struct {
        const char* name;
        float channel;
        uint8_t byte;
    } cases[] = {
        {"below zero", -0.5f, 0},
        {"negative zero", -0.0f, 0},
        {"the smallest positive", std::numeric_limits<float>::denorm_min(), 0},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), 0},
        {"one", 1.0f, 255},
        {"above one", 7.0f, 255},
        {"infinity", std::numeric_limits<float>::infinity(), 255},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::toByte(c.channel), c.byte) << c.name;
}

}  // namespace
