#include "codec/ImageLimits.h"

#include "codec/ImageError.h"

namespace codec {

void checkDecodedSize(uint64_t width, uint64_t height, const std::string& source) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (width == 0 || height == 0) throw ImageError(source, "the picture is empty (" + size + ")");
    if (width > maxDecodedPixels / height)
        throw ImageError(source, "a " + size + " picture is larger than the " + std::to_string(maxDecodedPixels) +
                                     " pixels the decoder accepts");
}

}  // namespace codec
