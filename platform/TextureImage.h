#pragma once
// Between the renderer's textures (RGBA, bottom row first) and the codec's images (BGRA, top row first).

#include "engine/render/Texture.h"
#include "codec/Image.h"

namespace platform {

codec::Image imageFromTexture(const engine::render::Texture& texture);  // the texture's CPU pixels
void copyImageToTexture(const codec::Image& image, engine::render::Texture& texture);  // sizes must match; apply() after

}  // namespace platform
