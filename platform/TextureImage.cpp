/*
 * Copies whole pictures between a texture's CPU pixels and a codec image, leaving the pixel layout
 * to the conversions of ImagePixels.h.
 */
#include "platform/TextureImage.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/paint/ImagePixels.h"

namespace platform {

codec::Image imageFromTexture(const engine::render::Texture& texture) {
    return engine::render::imageFromPixels(texture.getPixels(), texture.width(), texture.height());
}

void copyImageToTexture(const codec::Image& image, engine::render::Texture& texture) {
    // The sizes are compared before the pixels are set, so a refused image leaves the texture as
    // it was.
    if (image.width != texture.width() || image.height != texture.height())
        throw std::invalid_argument(fmt::format("a {}x{} image: does not fit a {}x{} texture", image.width,
                                                image.height, texture.width(), texture.height()));
    texture.setPixels(engine::render::pixelsOfImage(image));
}

}  // namespace platform
