#include "codec/ImageLimits.h"

namespace codec {

Status checkDecodedSize(uint64_t width, uint64_t height, const std::string& source) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (width == 0 || height == 0) return FileError{source, "the picture is empty (" + size + ")"};
    if (width > kMaxDecodedPixels / height)
        return FileError{source, "a " + size + " picture is larger than the " + std::to_string(kMaxDecodedPixels) +
                                     " pixels the decoder accepts"};
    return {};
}

}  // namespace codec
