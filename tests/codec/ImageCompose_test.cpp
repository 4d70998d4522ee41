/*
 * Checks bilinear scaling and alpha blending on images of four bytes a pixel, in the order blue,
 * green, red, alpha. Each operation is tested twice: on a few values worked out by hand, and
 * against its formula written out plainly in this code, over noise for the scaling and over every
 * combination of levels for the blend. Many inputs carry padding after their rows, so pixels are
 * reached through row(y) and not by counting from the start of the buffer.
 */
#include "codec/ImageCompose.h"

#include "tests/codec/TestImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace codec::test {
namespace {

using Bgra = std::array<uint8_t, 4>;

Bgra at(const Image& image, int x, int y) {
    const uint8_t* p = image.row(y) + 4 * x;
    return {p[0], p[1], p[2], p[3]};
}

Image filled(int width, int height, Bgra colour) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) std::copy(colour.begin(), colour.end(), image.row(y) + 4 * x);
    return image;
}

TEST(ScaledImage, MapsPixelCentresOntoPixelCentresBilinearly) {
    Image plan = withPadding(filled(2, 2, {0, 0, 0, 255}), 12);
    // Byte 4 starts the second pixel, and 2 is its red channel.
    plan.row(0)[4 + 2] = 200;  // top right is red
    const Image scaled = scaledImage(plan, 4, 4);
    ASSERT_EQ(scaled.width, 4);
    // 16 bytes are four pixels: the source's 12 bytes of padding are not carried over.
    ASSERT_EQ(scaled.stride, 16u);
    EXPECT_EQ(at(scaled, 3, 0), (Bgra{0, 0, 200, 255})) << "past the last centre the border is clamped";
    // Column 2 maps to (2 + 0.5) * 2 / 4 - 0.5 = 0.75, which gives 0.75 * 200 = 150. Row 1 maps to
    // 0.25, so 150 * 0.75 = 112.5 becomes 113; row 2 maps to 0.75, so 37.5 becomes 38.
    EXPECT_EQ(at(scaled, 2, 0), (Bgra{0, 0, 150, 255})) << "a quarter of the way from the right centre";
    EXPECT_EQ(at(scaled, 2, 1), (Bgra{0, 0, 113, 255})) << "and a quarter down towards black: 112.5, rounded";
    EXPECT_EQ(at(scaled, 2, 2), (Bgra{0, 0, 38, 255}));
    EXPECT_EQ(at(scaled, 0, 3), (Bgra{0, 0, 0, 255}));
    EXPECT_TRUE(samePixels(gradient(5, 3, true), scaledImage(gradient(5, 3, true), 5, 3))) << "the same size";
}

// The scaling as written out per pixel: the clamped source position, a bilinear mix, rounded.
Image literalScaled(const Image& image, int width, int height) {
    Image scaled(width, height);
    const float sx = static_cast<float>(image.width) / static_cast<float>(width);
    const float sy = static_cast<float>(image.height) / static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        // The halves convert between pixel indices and pixel centres. From 2 rows to 4 the
        // positions are -0.25, 0.25, 0.75 and 1.25, and the clamp turns the outer two into 0 and
        // 1.
        const float fy = std::clamp((static_cast<float>(y) + 0.5f) * sy - 0.5f, 0.0f, float(image.height - 1));
        const int y0 = static_cast<int>(fy);
        // On the last row both neighbours are the same row, which keeps the read inside the image.
        const int y1 = std::min(y0 + 1, image.height - 1);
        for (int x = 0; x < width; ++x) {
            const float fx = std::clamp((static_cast<float>(x) + 0.5f) * sx - 0.5f, 0.0f, float(image.width - 1));
            const int x0 = static_cast<int>(fx);
            const int x1 = std::min(x0 + 1, image.width - 1);
            for (int c = 0; c < 4; ++c) {
                const float top = std::lerp(float(image.row(y0)[4 * x0 + c]), float(image.row(y0)[4 * x1 + c]),
                                            fx - static_cast<float>(x0));
                const float bottom = std::lerp(float(image.row(y1)[4 * x0 + c]), float(image.row(y1)[4 * x1 + c]),
                                               fx - static_cast<float>(x0));
                // Rounding happens once, after both mixes; rounding top and bottom first could
                // shift the result by a level.
                scaled.row(y)[4 * x + c] =
                    static_cast<uint8_t>(std::lround(top + (bottom - top) * (fy - static_cast<float>(y0))));
            }
        }
    }
    return scaled;
}

TEST(ScaledImage, MatchesThePerPixelFormulaUpDownAndAcross) {
    Image noise = withPadding(Image(37, 23), 8);
    // A fixed seed gives the same picture on every run. The top byte is used because the low bits
    // of such a generator repeat after a few steps.
    uint32_t state = 12345;
    for (int y = 0; y < noise.height; ++y)
        for (int x = 0; x < 4 * noise.width; ++x) {
            state = state * 1664525u + 1013904223u;
            noise.row(y)[x] = static_cast<uint8_t>(state >> 24);
        }
    // For one pixel the source position is 0.5 * 37 - 0.5 = 18 across and 0.5 * 23 - 0.5 = 11
    // down, so exactly one source pixel is taken, with no averaging over the picture.
    const struct {
        const char* name;
        int width;
        int height;
    } cases[] = {{"larger", 80, 50}, {"smaller", 10, 7}, {"wider, lower", 91, 5}, {"one pixel", 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(samePixels(scaledImage(noise, c.width, c.height), literalScaled(noise, c.width, c.height)));
    }
}

TEST(DrawOver, MovesTheBackgroundTowardsTheOverlayByItsAlphaAndMakesItOpaque) {
    const struct {
        const char* name;
        uint8_t alpha;
        Bgra expected;
    } cases[] = {
        {"clear", 0, {100, 0, 40, 255}},
        {"a fifth", 51, {80, 51, 32, 255}},
        {"opaque", 255, {0, 255, 0, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The background starts with alpha 0, so the expected 255 shows that even a clear overlay
        // makes it opaque.
        Image background = withPadding(filled(2, 1, {100, 0, 40, 0}), 4);
        drawOver(background, filled(2, 1, {0, 255, 0, c.alpha}));
        EXPECT_EQ(at(background, 1, 0), c.expected);
    }
}

// Every background level against every overlay level at every alpha, checked against the mix written out with
// std::lround: the blend rounds each value exactly as the literal formula does.
TEST(DrawOver, MatchesTheLiteralRoundedMixForEveryLevelAndAlpha) {
    Image background(256, 256);
    Image overlay(256, 256);
    for (int alpha = 0; alpha < 256; ++alpha) {
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                const auto under = static_cast<uint8_t>(x);
                const auto over = static_cast<uint8_t>(y);
                // drawOver writes its result into the background, so the levels must be set again
                // for each alpha.
                std::fill_n(background.row(y) + 4 * x, 4, under);
                std::fill_n(overlay.row(y) + 4 * x, 3, over);
                overlay.row(y)[4 * x + 3] = static_cast<uint8_t>(alpha);
            }
        drawOver(background, overlay);
        const float t = static_cast<float>(alpha) / 255.0f;
        int wrong = 0;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                const float a = static_cast<float>(x);
                const auto expected = static_cast<uint8_t>(std::lround(a + (static_cast<float>(y) - a) * t));
                // Mismatches are counted, so a fault gives one failure per alpha instead of up to
                // 65536. Blue stands for all three colours, which hold equal levels here.
                wrong += background.row(y)[4 * x] != expected;
            }
        EXPECT_EQ(wrong, 0) << "alpha " << alpha;
    }
}

}  // namespace
}  // namespace codec::test
