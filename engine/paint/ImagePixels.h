#pragma once
// Between painted pixels (RGBA, bottom row first: ImageData's and a Texture's) and the codec's images
// (BGRA, top row first, any row stride): every change of pixel layout between the two is made here.

#include <span>
#include <vector>

#include "codec/Image.h"
#include "engine/paint/Color32.h"
#include "engine/paint/ImageData.h"

namespace engine::render {

codec::Image imageFromPixels(std::span<const Color32> pixels, int width, int height);  // tightly packed
codec::Image imageFromPixels(const ImageData& pixels);                                 // tightly packed
std::vector<Color32> pixelsOfImage(const codec::Image& image);                         // from any row stride
ImageData pixelsFromImage(const codec::Image& image);                                  // from any row stride

}  // namespace engine::render
