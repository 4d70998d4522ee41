// Quantising a colour channel to a byte, and the contrast of two colours.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Color.h"

using engine::Color;

namespace {

// The first way of rounding, with the call: what toByte must keep giving.
uint8_t lroundByte(float channel) {
    // Written as a negated comparison so that NaN, for which every ordering comparison is false,
    // also gives 0.
    if (!(channel > 0.0f)) return 0;
    // Large values and infinity must be caught before lround, whose result would not fit a byte or
    // even a long.
    if (channel >= 1.0f) return 255;
    return static_cast<uint8_t>(std::lround(channel * 255.0f));
}

TEST(Color, ToByteRoundsAsLroundAtEveryHalfLevelAndClamps) {
    // At level 255 the half-level centre is 255.5 / 255, just above one, so the upper clamp is
    // covered as well.
    for (int level = 0; level < 256; ++level) {
        // The floats on both sides of the channel value whose product lands on a half, and of the level itself.
        for (const float centre : {(static_cast<float>(level) + 0.5f) / 255.0f, static_cast<float>(level) / 255.0f}) {
            float below = centre, above = centre;
            // Walks 64 neighbouring floats in each direction, since a different rounding method
            // would first disagree within a few representable values of a half. At level 0 the
            // downward walk simply stays at zero.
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

TEST(ColorContrast, RatiosFollowTheWcagFormula) {
    // The ratio is the lighter luminance plus 0.05 over the darker plus 0.05: 1.05 / 0.05 = 21 for
    // black and white, and 1 for equal colours.
    EXPECT_NEAR(engine::contrastRatio(Color::black(), Color::white()), 21.0f, 1e-4f);
    EXPECT_NEAR(engine::contrastRatio(Color::white(), Color::white()), 1.0f, 1e-6f);
    // #777777: luminance 0.1845, a known 4.48 against white.
    const Color grey{0x77 / 255.0f, 0x77 / 255.0f, 0x77 / 255.0f, 1.0f};
    EXPECT_NEAR(engine::relativeLuminance(grey), 0.1845f, 5e-4f);
    // With the luminance above, 1.05 / (0.1845 + 0.05) is about 4.48.
    EXPECT_NEAR(engine::contrastRatio(grey, Color::white()), 4.48f, 0.01f);
    // Above the straight part the curve is ((c + 0.055) / 1.055) to the power 2.4, which gives
    // 0.2140 for 0.5.
    EXPECT_NEAR(engine::linearFromSrgb(0.5f), 0.2140f, 1e-4f);
    EXPECT_EQ(engine::linearFromSrgb(0.02f), 0.02f / 12.92f) << "the straight part of the curve";
}

TEST(ColorContrast, ReadableOnKeepsThePreferredColourOnlyWhereItReads) {
    const Color navy{0.16f, 0.38f, 0.78f, 1.0f};
    const Color yellow{1.0f, 0.82f, 0.24f, 1.0f};
    const Color red{0.85f, 0.1f, 0.1f, 1.0f};
    const Color almostBlack{0.07f, 0.07f, 0.07f, 1.0f};
    // Half transparent, so that the expected colours can show alpha carried over from the
    // preferred colour to its black or white replacement.
    const Color grey{0x77 / 255.0f, 0x77 / 255.0f, 0x77 / 255.0f, 0.5f};
    const struct {
        const char* name;
        Color background, preferred, chosen;
    } cases[] = {
        {"white reads on navy", navy, Color::white(), Color::white()},
        {"white on yellow turns black", yellow, Color::white(), Color::black()},
        {"near-black on black turns white", Color::black(), almostBlack, Color::white()},
        {"dark red on red turns white", red, {0.5f, 0.0f, 0.0f, 1.0f}, Color::white()},
        {"grey on white turns black, keeping its alpha", Color::white(), grey, {0.0f, 0.0f, 0.0f, 0.5f}},
        {"on the hardest grey, white wins by a little and still reaches it",
         {0.46f, 0.46f, 0.46f, 1.0f},
         grey,
         {1.0f, 1.0f, 1.0f, 0.5f}},
    };
    // The hardest grey has a luminance near 0.179, where white reaches about 4.59 and black about
    // 4.58. Both are near their lowest possible maximum, so this case tests the choice and the
    // threshold together.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Color chosen = engine::readableOn(c.background, c.preferred);
        EXPECT_EQ(chosen, c.chosen);
        // Whatever is chosen, preferred or replaced, must reach the threshold on its background.
        EXPECT_GE(engine::contrastRatio(c.background, chosen), engine::kReadableContrast);
    }
}

}  // namespace
