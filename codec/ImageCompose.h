#pragma once
// Pictures made from other pictures, all in the codec's layout (BGRA, top row first, any row stride):
// a picture scaled to another size, and one laid over another by its alpha.

#include "codec/Image.h"

namespace codec {

// Bilinear, pixel centres onto pixel centres, clamped at the borders; the result is tightly packed.
Image scaledImage(const Image& image, int width, int height);
// Each pixel of the background moves towards the overlay's by the overlay's alpha and becomes opaque;
// the two must have the same size.
void drawOver(Image& background, const Image& overlay);

}  // namespace codec
