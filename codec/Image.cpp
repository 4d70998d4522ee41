/*
 * Creates opaque black images and checks, before encoding, that an image's size, stride and pixel
 * buffer agree.
 */
#include "codec/Image.h"

#include <cassert>
#include <string>

namespace codec {

Image::Image(int w, int h) : width(w), height(h), stride(static_cast<size_t>(w) * 4) {
    assert(w >= 0 && h >= 0 && "codec::Image::Image(): the width and height cannot be negative");
    pixels.assign(stride * static_cast<size_t>(h), 0);
    // Byte 3 of each pixel is its alpha.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
}

std::optional<std::string> Image::layoutProblem() const {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (empty()) return "the image is empty (" + size + ")";
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    if (stride < rowBytes)
        return "stride " + std::to_string(stride) + " is less than " + std::to_string(rowBytes) + " bytes per row";
    // The last row needs no padding after its pixels: 2x3 with a stride of 12 needs 12 * 2 + 8 =
    // 32 bytes, not 36. The emptiness check above keeps height - 1 from going negative.
    const size_t needed = stride * static_cast<size_t>(height - 1) + rowBytes;
    if (pixels.size() < needed)
        return "a " + size + " image needs " + std::to_string(needed) + " bytes of pixels, it has " +
               std::to_string(pixels.size());
    return std::nullopt;
}

}  // namespace codec
