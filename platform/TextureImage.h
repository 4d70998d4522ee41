#pragma once
// Between a Texture's CPU pixels and the codec's images, by the pixel layouts of engine/paint/ImagePixels.h.

#include "codec/Image.h"
#include "engine/render/Texture.h"

namespace platform {

codec::Image imageFromTexture(const engine::render::Texture& texture);  // the texture's CPU pixels, tightly packed
// The image's pixels into the texture's CPU copy: std::invalid_argument when the sizes differ; apply() uploads them.
void copyImageToTexture(const codec::Image& image, engine::render::Texture& texture);

}  // namespace platform
