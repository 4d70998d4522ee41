#pragma once
// Between the renderer's pixels (a Texture's or an ImageData's: RGBA, bottom row first) and the codec's
// images (BGRA, top row first): every change of pixel layout between the two is made here.

#include "codec/Image.h"
#include "engine/paint/ImageData.h"
#include "engine/render/Texture.h"

namespace platform {

codec::Image imageFromTexture(const engine::render::Texture& texture);  // the texture's CPU pixels, tightly packed
codec::Image imageFromPixels(const engine::render::ImageData& pixels);  // tightly packed
engine::render::ImageData pixelsFromImage(const codec::Image& image);   // from any row stride
// The image's pixels into the texture's CPU copy: std::invalid_argument when the sizes differ; apply() uploads them.
void copyImageToTexture(const codec::Image& image, engine::render::Texture& texture);

}  // namespace platform
