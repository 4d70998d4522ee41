#include "codec/PngEncoder.h"

#include "codec/AtomicFile.h"

#include <spng.h>

#include <cstring>
#include <memory>
#include <string>

namespace codec {
namespace {

using SpngContext = std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)>;

bool isOpaque(const Image& image) {
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* bgra = image.row(y);
        uint8_t alpha = 255;
        for (int x = 0; x < image.width; ++x) alpha &= bgra[x * 4 + 3];
        if (alpha != 255) return false;
    }
    return true;
}

void toPngRow(const uint8_t* bgra, int width, bool withAlpha, uint8_t* out) {
    for (int x = 0; x < width; ++x, bgra += 4) {
        *out++ = bgra[2];
        *out++ = bgra[1];
        *out++ = bgra[0];
        if (withAlpha) *out++ = bgra[3];
    }
}

// libspng is C: nothing may be thrown through it, so a failed append is reported as an I/O error.
int appendBytes(spng_ctx*, void* user, void* data, size_t length) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(user);
    const auto* begin = static_cast<const uint8_t*>(data);
    try {
        bytes->insert(bytes->end(), begin, begin + length);
    } catch (...) {
        return SPNG_IO_ERROR;
    }
    return 0;
}

// At the fast levels, trying all five filters on every row costs more time than deflate itself, while on
// captures the Up filter alone lands within a few percent of the adaptive choice (or beats it, on noisy
// renders). Level 0 only stores, so filtering would be wasted.
int filtersFor(int level) {
    if (level == 0) return SPNG_DISABLE_FILTERING;
    return level <= 3 ? SPNG_FILTER_CHOICE_UP : SPNG_FILTER_CHOICE_ALL;
}

FileError libspngError(const std::string& subject, int result) {
    return {subject, std::string("libspng: ") + spng_strerror(result)};
}

// Hands libspng the packet as an uncompressed iTXt chunk, written before IDAT. libspng keeps the pointer to the
// text, which it only reads, until the chunk is written: `xmp` must live until the image is encoded.
int setXmp(spng_ctx* ctx, const std::string& xmp) {
    static constexpr char kKeyword[] = "XML:com.adobe.xmp";
    static char empty[] = "";  // no language, no translated keyword; kept by pointer like the text
    spng_text chunk{};
    std::memcpy(chunk.keyword, kKeyword, sizeof kKeyword);
    chunk.type = SPNG_ITXT;
    chunk.length = xmp.size();
    chunk.text = const_cast<char*>(xmp.data());
    chunk.language_tag = empty;
    chunk.translated_keyword = empty;
    return spng_set_text(ctx, &chunk, 1);
}

// Sets the encoder up to take rows into `out`; the first libspng error, or 0.
int startEncoder(spng_ctx* ctx, const Image& image, bool withAlpha, const PngOptions& options,
                 std::vector<uint8_t>& out) {
    const int level = options.compressionLevel;
    const uint8_t colorType = withAlpha ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA : SPNG_COLOR_TYPE_TRUECOLOR;
    spng_ihdr header{static_cast<uint32_t>(image.width), static_cast<uint32_t>(image.height), 8, colorType, 0, 0, 0};
    int result = spng_set_png_stream(ctx, appendBytes, &out);
    if (result == 0) result = spng_set_option(ctx, SPNG_IMG_COMPRESSION_LEVEL, level);
    if (result == 0) result = spng_set_option(ctx, SPNG_FILTER_CHOICE, filtersFor(level));
    if (result == 0) result = spng_set_ihdr(ctx, &header);
    if (result == 0 && !options.xmp.empty()) result = setXmp(ctx, options.xmp);
    if (result == 0)
        result = spng_encode_image(ctx, nullptr, 0, SPNG_FMT_PNG, SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE);
    return result;
}

Result<std::vector<uint8_t>> encode(const Image& image, const PngOptions& options, const std::string& subject) {
    if (auto problem = image.layoutProblem()) return FileError{subject, *problem};
    if (options.compressionLevel < 0 || options.compressionLevel > 9)
        return FileError{subject,
                         "PNG compression level " + std::to_string(options.compressionLevel) + " is outside 0 to 9"};
    const bool withAlpha = !isOpaque(image);
    std::vector<uint8_t> out;
    const SpngContext ctx(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
    if (!ctx) return FileError{subject, "libspng: out of memory"};
    if (const int result = startEncoder(ctx.get(), image, withAlpha, options, out))
        return libspngError(subject, result);
    std::vector<uint8_t> row(static_cast<size_t>(image.width) * (withAlpha ? 4 : 3));
    for (int y = 0; y < image.height; ++y) {
        toPngRow(image.row(y), image.width, withAlpha, row.data());
        const int result = spng_encode_row(ctx.get(), row.data(), row.size());
        const bool lastRowEnded = result == SPNG_EOI && y == image.height - 1;
        if (result != 0 && !lastRowEnded) return libspngError(subject, result);
    }
    return out;
}

}  // namespace

Result<std::vector<uint8_t>> encodePng(const Image& image, const PngOptions& options) {
    return encode(image, options, "PNG encoding");
}

Status writePng(const Image& image, const std::filesystem::path& path, const PngOptions& options) {
    const Result<std::vector<uint8_t>> bytes = encode(image, options, path.string());
    if (!bytes) return bytes.error();
    return AtomicFile::writeAll(path, bytes.value());
}

}  // namespace codec
