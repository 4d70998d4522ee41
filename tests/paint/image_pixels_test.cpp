// engine/paint/ImagePixels.h: painted pixels and the codec's images, row for row.

#include "engine/paint/ImagePixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using engine::render::ImageData;

namespace {

// Returns one pixel's bytes in memory order, blue first. Going through row() makes it independent
// of the stride.
std::array<uint8_t, 4> bgra(const codec::Image& image, int x, int y) {
    const uint8_t* p = image.row(y) + 4 * x;
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace

TEST(ImagePixels, PixelsAndImagesTurnIntoEachOtherRowForRow) {
    const ImageData pixels{{2, 2}, {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}};
    const codec::Image image = engine::render::imageFromPixels(pixels);
    // Pixel {9, 10, 11, 12} starts the second row of pixels, so it lands top left with red and
    // blue swapped.
    EXPECT_EQ(bgra(image, 0, 0), (std::array<uint8_t, 4>{11, 10, 9, 12})) << "the last row of pixels is the top";
    EXPECT_EQ(bgra(image, 1, 1), (std::array<uint8_t, 4>{7, 6, 5, 8}));

    codec::Image padded(2, 2);
    // Two pixels need 8 bytes, so each row has 4 spare ones and 2 * 12 = 24 in all.
    padded.stride = 12;
    padded.pixels.assign(24, 0);
    for (int y = 0; y < 2; ++y) std::copy_n(image.row(y), 8, padded.row(y));
    const ImageData back = engine::render::pixelsFromImage(padded);
    EXPECT_EQ(back.size, pixels.size);
    EXPECT_EQ(back.pixels, pixels.pixels) << "a padded row stride is read as well";
}
