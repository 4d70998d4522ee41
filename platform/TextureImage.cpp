#include "platform/TextureImage.h"

#include <stdexcept>

#include <fmt/format.h>

namespace platform {

using engine::render::Color32;

codec::Image imageFromTexture(const engine::render::Texture& texture) {
    codec::Image image(texture.width(), texture.height());
    const auto pixels = texture.getPixels();
    for (int y = 0; y < image.height; ++y) {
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

void copyImageToTexture(const codec::Image& image, engine::render::Texture& texture) {
    if (image.width != texture.width() || image.height != texture.height())
        throw std::invalid_argument(fmt::format("a {}x{} image: does not fit a {}x{} texture", image.width,
                                                image.height, texture.width(), texture.height()));
    std::vector<Color32> pixels(static_cast<size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* row = image.row(y);
        Color32* target = pixels.data() + static_cast<size_t>(image.height - 1 - y) * image.width;
        for (int x = 0; x < image.width; ++x, row += 4) target[x] = {row[2], row[1], row[0], row[3]};
    }
    texture.setPixels(pixels);
}

}  // namespace platform
