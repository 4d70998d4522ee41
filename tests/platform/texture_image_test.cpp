/*
 * Checks the copy between a texture, whose rows count from the bottom, and an image, whose rows
 * count from the top with blue first, in both directions. The headless context is set up before
 * the first Texture.
 */
#include "platform/TextureImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "tests/render/HeadlessContext.h"

using engine::render::Color32;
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
    // Texture row 0 of 3 becomes image row 2, and red moves to the third byte.
    EXPECT_EQ(bgra(image, 0, 2), (std::array<uint8_t, 4>{0, 0, 255, 255}));
    EXPECT_EQ(bgra(image, 1, 0), (std::array<uint8_t, 4>{255, 0, 0, 128}));

    Texture back(2, 3);
    platform::copyImageToTexture(image, back);
    EXPECT_TRUE(std::ranges::equal(back.getPixels(), texture.getPixels()));
    // 3 by 2 has as many pixels as 2 by 3, so comparing totals would miss it.
    Texture wrongSize(3, 2);
    EXPECT_THROW(platform::copyImageToTexture(image, wrongSize), std::invalid_argument);
}
