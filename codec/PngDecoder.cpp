/*
 * Turns PNG bytes into a BGRA Image: the header is read and its size checked first, then libspng
 * decodes straight into the image's own buffer, where red and blue are swapped in place. Reading a
 * file only adds a capped load in front and the path as the name in errors.
 */
#include "codec/PngDecoder.h"

#include "codec/FileBytes.h"
#include "codec/ImageLimits.h"

#include <spng.h>

#include <memory>
#include <utility>

namespace codec {
namespace {

using SpngContext = std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)>;

FileError invalid(const std::string& source, int result) {
    return {source, std::string("not a valid PNG file: ") + spng_strerror(result)};
}

void rgbaToBgra(Image& image) {
    for (size_t i = 0; i + 3 < image.pixels.size(); i += 4) std::swap(image.pixels[i], image.pixels[i + 2]);
}

}  // namespace

Result<Image> decodePng(std::span<const uint8_t> bytes, const std::string& source) {
    SpngContext ctx(spng_ctx_new(0), spng_ctx_free);
    if (!ctx) return FileError{source, "libspng: out of memory"};
    // libspng reads from this buffer while decoding rather than copying it, so the bytes must
    // outlive the decode call below.
    if (const int result = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size())) return invalid(source, result);
    spng_ihdr header{};
    if (const int result = spng_get_ihdr(ctx.get(), &header)) return invalid(source, result);
    // Has to come before the Image is made: the dimensions are whatever the file claims, and they
    // size the allocation.
    if (const Status size = checkDecodedSize(header.width, header.height, source); !size) return size.error();
    Image image(static_cast<int>(header.width), static_cast<int>(header.height));
    if (const int result =
            spng_decode_image(ctx.get(), image.pixels.data(), image.pixels.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS))
        return invalid(source, result);
    rgbaToBgra(image);
    return image;
}

Result<Image> readPng(const std::filesystem::path& path) {
    const Result<std::vector<uint8_t>> bytes = readFileBytes(path, kMaxImageFileBytes);
    if (!bytes) return bytes.error();
    return decodePng(bytes.value(), path.string());
}

}  // namespace codec
