// Shrinking a picture to fit: the shape kept, each new pixel the rounded average of those it covers.

#include "codec/ImageShrink.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

using Pixel = std::array<uint8_t, 4>;

Pixel at(const codec::Image& image, int x, int y) {
    const uint8_t* p = image.row(y) + static_cast<size_t>(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Blue rising along x, green along y, red in the odd columns, alpha opaque.
codec::Image ramp(int width, int height) {
    codec::Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = image.row(y) + static_cast<size_t>(x) * 4;
            p[0] = static_cast<uint8_t>(x * 10);
            p[1] = static_cast<uint8_t>(y * 10);
            p[2] = x % 2 ? 255 : 0;
            p[3] = 255;
        }
    return image;
}

}  // namespace

TEST(ImageShrink, ThePictureKeepsItsShapeAndAveragesWhatEachPixelCovers) {
    const struct {
        const char* name;
        int width, height, maxSide;
        int shrunkWidth, shrunkHeight;
    } cases[] = {
        {"fits: unchanged", 4, 2, 4, 4, 2},
        {"halved", 4, 2, 2, 2, 1},
        {"a tall strip keeps one column", 2, 1000, 10, 1, 10},
        {"by a third", 6, 3, 2, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const codec::Image shrunk = codec::shrinkToFit(ramp(c.width, c.height), c.maxSide);
        EXPECT_EQ(shrunk.width, c.shrunkWidth);
        EXPECT_EQ(shrunk.height, c.shrunkHeight);
    }
    // Halved: the left pixel covers columns 0 and 1 of both rows: blue (0 + 10) / 2, green (0 + 10) / 2
    // rounded, red (0 + 255) / 2 rounded.
    const codec::Image half = codec::shrinkToFit(ramp(4, 2), 2);
    EXPECT_EQ(at(half, 0, 0), (Pixel{5, 5, 128, 255}));
    EXPECT_EQ(at(half, 1, 0), (Pixel{25, 5, 128, 255}));
    // By a third: columns 0..2 and 3..5, rows 0..2.
    const codec::Image third = codec::shrinkToFit(ramp(6, 3), 2);
    EXPECT_EQ(at(third, 0, 0), (Pixel{10, 10, 85, 255}));
    EXPECT_EQ(at(third, 1, 0), (Pixel{40, 10, 170, 255}));
}
