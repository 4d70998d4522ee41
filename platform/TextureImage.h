#pragma once
// Between the renderer's textures (RGBA, bottom row first) and the codec's images (BGRA, top row first).

#include "codec/Image.h"
#include "engine/render/Texture.h"

namespace platform {

codec::Image imageFromTexture(const engine::render::Texture& texture);  // the texture's CPU pixels
// The image into the texture's CPU pixels, whose size must match (std::invalid_argument if not); apply() after.
void copyImageToTexture(const codec::Image& image, engine::render::Texture& texture);

}  // namespace platform
