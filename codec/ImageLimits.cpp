#include "codec/ImageLimits.h"

namespace codec {

Status checkDecodedSize(uint64_t width, uint64_t height, const std::string& source) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (width == 0 || height == 0) return FileError{source, "the picture is empty (" + size + ")"};
    // A side beyond ours is refused even within the pixel count: a 33-byte header of 134217728 x 1 would
    // otherwise have the decoder fill half a gigabyte.
    if (width > kMaxImageSide || height > kMaxImageSide)
        return FileError{source, "a " + size + " picture has a side longer than the " + std::to_string(kMaxImageSide) +
                                     " pixels the decoder accepts"};
    if (width > kMaxDecodedPixels / height)
        return FileError{source, "a " + size + " picture is larger than the " + std::to_string(kMaxDecodedPixels) +
                                     " pixels the decoder accepts"};
    return {};
}

}  // namespace codec
