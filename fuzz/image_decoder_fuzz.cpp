// Feeds arbitrary bytes to the PNG and JPEG decoders, as a background picture or a texture file reaches
// them. A decode either fails with a message or gives a picture within the decoder limits, whose pixels
// are all readable; nothing may crash, leak or hang.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "codec/ImageLimits.h"
#include "codec/JpegDecoder.h"
#include "codec/PngDecoder.h"

namespace {

void check(const codec::Result<codec::Image>& decoded) {
    if (!decoded) return;
    const codec::Image& image = decoded.value();
    if (image.width < 1 || image.height < 1 ||
        static_cast<uint64_t>(image.width) * static_cast<uint64_t>(image.height) > codec::kMaxDecodedPixels)
        std::abort();
    unsigned sum = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < 4 * image.width; ++x) sum += image.row(y)[x];
    if (sum == 1u << 31) std::abort();  // keeps the reads from being optimised away
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    check(codec::decodePng(bytes, "fuzz.png"));
    check(codec::decodeJpeg(bytes, "fuzz.jpg"));
    return 0;
}
