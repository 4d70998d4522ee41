/*
 * Allocates an image of four bytes a pixel, with no padding between rows.
 */
#include "platform/Image.h"

#include <stdexcept>
#include <string>

namespace platform {

Image::Image(int w, int h) : width(w), height(h), stride(static_cast<size_t>(w) * 4) {
    if (w < 0 || h < 0)
        throw std::invalid_argument("an image cannot be " + std::to_string(w) + "x" + std::to_string(h));
    pixels.assign(stride * static_cast<size_t>(h), 0);
    // In a 2x1 image of 8 bytes, this sets bytes 3 and 7.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
}

}  // namespace platform
