/*
 * Converts pixels in both directions by turning the row order over and swapping red and blue, with
 * alpha kept. The public functions wrap two helpers, imageOf and pixelsOf, which build a new
 * buffer and leave their input unchanged. The texture and ImageData forms differ only in where the
 * pixels and size come from.
 */
#include "platform/TextureImage.h"

#include <cassert>
#include <span>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

namespace platform {

namespace {

using engine::render::Color32;

codec::Image imageOf(std::span<const Color32> pixels, int width, int height) {
    codec::Image image(width, height);
    for (int y = 0; y < image.height; ++y) {
        // In a picture 3 rows high, y 0 reads source row 2 and y 2 reads row 0. The source is
        // taken as packed, while the image's rows are reached through row().
        const Color32* source = pixels.data() + static_cast<size_t>(image.height - 1 - y) * image.width;
        uint8_t* row = image.row(y);
        for (int x = 0; x < image.width; ++x, row += 4) {
            row[0] = source[x].b;
            row[1] = source[x].g;
            row[2] = source[x].r;
            row[3] = source[x].a;
        }
    }
    return image;
}

std::vector<Color32> pixelsOf(const codec::Image& image) {
    std::vector<Color32> pixels(static_cast<size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* row = image.row(y);
        Color32* target = pixels.data() + static_cast<size_t>(image.height - 1 - y) * image.width;
        // The braces fill r, g, b, a in that order from bytes stored as b, g, r, a.
        for (int x = 0; x < image.width; ++x, row += 4) target[x] = {row[2], row[1], row[0], row[3]};
    }
    return pixels;
}

}  // namespace

codec::Image imageFromTexture(const engine::render::Texture& texture) {
    return imageOf(texture.getPixels(), texture.width(), texture.height());
}

codec::Image imageFromPixels(const engine::render::ImageData& pixels) {
    // The conversion reads width times height pixels without a bounds check, so the caller must
    // keep this true in builds where assert is compiled out.
    assert(pixels.pixels.size() == static_cast<size_t>(pixels.size.width) * static_cast<size_t>(pixels.size.height) &&
           "platform::imageFromPixels(): the pixels do not match the size");
    return imageOf(pixels.pixels, pixels.size.width, pixels.size.height);
}

engine::render::ImageData pixelsFromImage(const codec::Image& image) {
    return {{image.width, image.height}, pixelsOf(image)};
}

void copyImageToTexture(const codec::Image& image, engine::render::Texture& texture) {
    if (image.width != texture.width() || image.height != texture.height())
        throw std::invalid_argument(fmt::format("a {}x{} image: does not fit a {}x{} texture", image.width,
                                                image.height, texture.width(), texture.height()));
    texture.setPixels(pixelsOf(image));
}

}  // namespace platform
