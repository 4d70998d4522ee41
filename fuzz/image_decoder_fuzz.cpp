// Feeds the PNG and JPEG decoders, as a background picture, a texture or a pack image reaches them, and
// shrinks what they give as a pack image is shrunk. The decoding libraries are not instrumented, so raw
// bytes alone seldom get past their first checks: inputs with an even first byte are read as a recipe for a
// well-formed picture (a PNG of any colour type and bit depth, with a palette and transparency, or a JPEG
// of any quality), which may then be cut short or have one byte changed, so that every branch of our
// decoding code sees pictures it must convert and faults it must report. A decode either fails with a
// message or gives a picture within the decoder limits, whose pixels are all readable; nothing may crash,
// leak or hang.

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "codec/ImageFile.h"
#include "codec/ImageLimits.h"
#include "codec/ImageShrink.h"
#include "codec/JpegDecoder.h"
#include "codec/JpegEncoder.h"
#include "codec/PngDecoder.h"

namespace {

void check(const codec::Result<codec::Image>& decoded) {
    if (!decoded) {
        if (decoded.error().reason.empty()) std::abort();
        return;
    }
    const codec::Image& image = decoded.value();
    if (image.width < 1 || image.height < 1 ||
        static_cast<uint64_t>(image.width) * static_cast<uint64_t>(image.height) > codec::kMaxDecodedPixels)
        std::abort();
    unsigned sum = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < 4 * image.width; ++x) sum += image.row(y)[x];
    if (sum == 1u << 31) std::abort();  // keeps the reads from being optimised away
}

// The recipe's bytes, read in order; zeros once they run out.
class Recipe {
public:
    explicit Recipe(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    uint8_t next() { return at_ < bytes_.size() ? bytes_[at_++] : 0; }
    std::span<const uint8_t> rest() const { return bytes_.subspan(std::min(at_, bytes_.size())); }

private:
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

void put32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    put32(png, static_cast<uint32_t>(data.size()));
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    put32(png, static_cast<uint32_t>(crc32(0, png.data() + start, static_cast<uInt>(png.size() - start))));
}

// A PNG of up to 64 x 64 pixels of a colour type and bit depth the recipe picks, its rows (each with
// its filter byte) from the recipe's bytes.
std::vector<uint8_t> pngOf(Recipe& recipe) {
    struct Kind {
        uint8_t colourType;
        uint8_t depths;  // bit set of allowed depths: 1, 2, 4, 8, 16
        int channels;
    };
    constexpr std::array<Kind, 5> kKinds{{{0, 0x1F, 1}, {2, 0x18, 3}, {3, 0x0F, 1}, {4, 0x18, 2}, {6, 0x18, 4}}};
    const Kind kind = kKinds[recipe.next() % kKinds.size()];
    int depth = 1 << (recipe.next() % 5);
    while (!(kind.depths & (1 << __builtin_ctz(static_cast<unsigned>(depth))))) depth = depth == 16 ? 1 : depth * 2;
    const int width = recipe.next() % 64 + 1, height = recipe.next() % 64 + 1;
    const bool interlaced = recipe.next() & 1;
    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    put32(header, static_cast<uint32_t>(width));
    put32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {static_cast<uint8_t>(depth), kind.colourType, 0, 0, static_cast<uint8_t>(interlaced)});
    chunk(png, "IHDR", header);
    if (kind.colourType == 3) {
        std::vector<uint8_t> palette(3 * (recipe.next() % 256 + 1));
        for (uint8_t& entry : palette) entry = recipe.next();
        chunk(png, "PLTE", palette);
    }
    if (recipe.next() & 1) {
        std::vector<uint8_t> transparency(kind.colourType == 2 ? 6 : kind.colourType == 3 ? recipe.next() % 16 + 1 : 2);
        for (uint8_t& entry : transparency) entry = recipe.next();
        if (kind.colourType != 4 && kind.colourType != 6) chunk(png, "tRNS", transparency);
    }
    const size_t rowBytes = 1 + (static_cast<size_t>(width) * kind.channels * depth + 7) / 8;
    std::vector<uint8_t> rows(rowBytes * static_cast<size_t>(height) * (interlaced ? 2 : 1));
    const std::span<const uint8_t> pixels = recipe.rest();
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = pixels.empty() ? 0 : pixels[i % pixels.size()];
    for (size_t i = 0; i < rows.size(); i += rowBytes) rows[i] %= 5;  // a filter byte the format knows
    uLongf packed = compressBound(static_cast<uLong>(rows.size()));
    std::vector<uint8_t> idat(packed);
    if (compress2(idat.data(), &packed, rows.data(), static_cast<uLong>(rows.size()), 1) != Z_OK) std::abort();
    idat.resize(packed);
    chunk(png, "IDAT", idat);
    chunk(png, "IEND", {});
    return png;
}

// A JPEG of up to 64 x 64 pixels at a quality the recipe picks, its pixels from the recipe's bytes.
std::vector<uint8_t> jpegOf(Recipe& recipe) {
    codec::Image image(recipe.next() % 64 + 1, recipe.next() % 64 + 1);
    const int quality = recipe.next() % 100 + 1;
    const std::span<const uint8_t> pixels = recipe.rest();
    if (!pixels.empty())
        for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = pixels[i % pixels.size()];
    codec::Result<std::vector<uint8_t>> bytes = codec::encodeJpeg(image, {.quality = quality});
    if (!bytes) std::abort();
    return std::move(bytes).value();
}

// The well-formed file, perhaps cut short or with one byte changed, as the recipe's first bytes say.
std::vector<uint8_t> madeFile(std::span<const uint8_t> data) {
    Recipe recipe(data);
    const uint8_t how = recipe.next();
    const uint16_t where = static_cast<uint16_t>(recipe.next() << 8 | recipe.next());
    const uint8_t what = recipe.next();
    std::vector<uint8_t> file = how & 2 ? jpegOf(recipe) : pngOf(recipe);
    if ((how & 0x0C) == 0x04) file.resize(where % file.size());
    if ((how & 0x0C) == 0x08) file[where % file.size()] ^= what | 1;
    return file;
}

void decodeAll(std::span<const uint8_t> bytes, int shrinkTo) {
    check(codec::decodePng(bytes, "fuzz.png"));
    check(codec::decodeJpeg(bytes, "fuzz.jpg"));
    codec::Result<codec::Image> decoded = codec::decodeImage(bytes, "fuzz image");
    check(decoded);
    if (!decoded) return;
    const codec::Image shrunk = codec::shrinkToFit(std::move(decoded).value(), shrinkTo);
    if (shrunk.empty() || std::max(shrunk.width, shrunk.height) > std::max(shrinkTo, 1)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    // Files as they are start with an odd byte (0x89 for PNG, 0xFF for JPEG); a recipe with an even one.
    if (size < 2 || (data[0] & 1) == 1) {
        decodeAll(bytes, size > 0 ? data[size - 1] % 32 + 1 : 1);
        return 0;
    }
    const std::vector<uint8_t> file = madeFile(bytes.subspan(1));
    decodeAll(file, data[1] % 32 + 1);
    return 0;
}
