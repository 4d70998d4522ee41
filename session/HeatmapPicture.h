#pragma once
// The pieces of `aisle heatmap`'s picture: the heatmap turned into the codec's image, a background
// scaled to it, and the heatmap laid over the background by its alpha.

#include "codec/Image.h"
#include "engine/render/ImageData.h"

namespace session {

codec::Image imageOfPixels(const engine::render::ImageData& pixels);        // bottom-up RGBA to top-down BGRA
codec::Image scaledImage(const codec::Image& image, int width, int height);  // bilinear
void drawOver(codec::Image& background, const codec::Image& overlay);       // same size; alpha blended, opaque

}  // namespace session
