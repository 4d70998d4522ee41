/*
 * Converts between textures, pixel data and codec images and back again. Textures and ImageData
 * keep the bottom row first and red first, codec images the top row first and blue first, so each
 * conversion turns the rows over and swaps two channels. A context has to be current before the
 * first texture is made.
 */
#include "platform/TextureImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "tests/render/HeadlessContext.h"

using engine::render::Color32;
using engine::render::ImageData;
using engine::render::Texture;

namespace {

std::array<uint8_t, 4> bgra(const codec::Image& image, int x, int y) {
    const uint8_t* p = image.row(y) + 4 * x;
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace

TEST(TextureImage, TheBottomRowOfATextureIsTheLastRowOfAnImage) {
    headlessContext();
    Texture texture(2, 3);
    texture.setPixel(0, 0, {255, 0, 0, 255});  // bottom left
    texture.setPixel(1, 2, {0, 0, 255, 128});  // top right
    const codec::Image image = platform::imageFromTexture(texture);
    // Texture row 0 of 3 becomes image row 3 - 1 - 0 = 2, and its red 255 moves to the third byte.
    EXPECT_EQ(bgra(image, 0, 2), (std::array<uint8_t, 4>{0, 0, 255, 255}));
    EXPECT_EQ(bgra(image, 1, 0), (std::array<uint8_t, 4>{255, 0, 0, 128}));

    Texture back(2, 3);
    platform::copyImageToTexture(image, back);
    EXPECT_TRUE(std::ranges::equal(back.getPixels(), texture.getPixels()));
    // 3 x 2 holds as many pixels as 2 x 3, so comparing the counts alone would let it through.
    Texture wrongSize(3, 2);
    EXPECT_THROW(platform::copyImageToTexture(image, wrongSize), std::invalid_argument);
}

TEST(TextureImage, PixelsAndImagesTurnIntoEachOtherRowForRow) {
    const ImageData pixels{{2, 2}, {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}};
    const codec::Image image = platform::imageFromPixels(pixels);
    EXPECT_EQ(bgra(image, 0, 0), (std::array<uint8_t, 4>{11, 10, 9, 12})) << "the last row of pixels is the top";
    EXPECT_EQ(bgra(image, 1, 1), (std::array<uint8_t, 4>{7, 6, 5, 8}));

    codec::Image padded(2, 2);
    // Two pixels fill 8 bytes, leaving 4 of padding in each row of 12. The stride is set before
    // the copy because row() depends on it.
    padded.stride = 12;
    padded.pixels.assign(24, 0);
    for (int y = 0; y < 2; ++y) std::copy_n(image.row(y), 8, padded.row(y));
    const ImageData back = platform::pixelsFromImage(padded);
    EXPECT_EQ(back.size, pixels.size);
    EXPECT_EQ(back.pixels, pixels.pixels) << "a padded row stride is read as well";
}
