#include "codec/PngDecoder.h"

#include "codec/FileBytes.h"
#include "codec/ImageError.h"
#include "codec/ImageLimits.h"

#include <spng.h>

#include <memory>
#include <utility>

namespace codec {
namespace {

using SpngContext = std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)>;

void check(int result, const std::string& source) {
    if (result != 0) throw ImageError(source, std::string("not a valid PNG file: ") + spng_strerror(result));
}

void rgbaToBgra(Image& image) {
    for (size_t i = 0; i + 3 < image.pixels.size(); i += 4) std::swap(image.pixels[i], image.pixels[i + 2]);
}

}  // namespace

Image decodePng(std::span<const uint8_t> bytes, const std::string& source) {
    SpngContext ctx(spng_ctx_new(0), spng_ctx_free);
    if (!ctx) throw ImageError(source, "libspng: out of memory");
    check(spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size()), source);
    spng_ihdr header{};
    check(spng_get_ihdr(ctx.get(), &header), source);
    checkDecodedSize(header.width, header.height, source);
    Image image(static_cast<int>(header.width), static_cast<int>(header.height));
    check(spng_decode_image(ctx.get(), image.pixels.data(), image.pixels.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS),
          source);
    rgbaToBgra(image);
    return image;
}

Image readPng(const std::filesystem::path& path) {
    return decodePng(readFileBytes(path), path.string());
}

}  // namespace codec
