#pragma once
// The pieces of `aisle heatmap`'s picture: the heatmap turned into the codec's image, a background
// scaled to it, and the heatmap laid over the background by its alpha.

#include "engine/render/ImageData.h"
#include "platform/Image.h"

namespace app {

platform::Image imageOfPixels(const engine::render::ImageData& pixels);   // bottom-up RGBA to top-down BGRA
platform::Image scaledImage(const platform::Image& image, int width, int height);  // bilinear
void drawOver(platform::Image& background, const platform::Image& overlay);  // same size; alpha blended, opaque

}  // namespace app
