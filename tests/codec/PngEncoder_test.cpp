#include "codec/PngEncoder.h"

#include "codec/PngDecoder.h"
#include "tests/codec/TestImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace codec::test {
namespace {

// Signature 8, chunk length 4, chunk type 4, width 4, height 4 and bit depth 1 add up to 25.
constexpr size_t kColourTypeOffset = 25;  // in the IHDR chunk, right after the 8-byte signature
constexpr uint8_t kRgbColourType = 2;
constexpr uint8_t kRgbaColourType = 6;

// The translucent flag picks the gradient and also the colour type the file must have: RGBA when
// alpha varies, RGB when the image is opaque.
struct RoundTripCase {
    const char* name;
    int width;
    int height;
    bool translucent;
    size_t padding;
    int level;
};

constexpr RoundTripCase kRoundTripCases[] = {
    {"OnePixelOpaque", 1, 1, false, 0, 1},           {"OnePixelTranslucent", 1, 1, true, 0, 1},
    {"OddSizeTranslucentPadded", 3, 5, true, 12, 1}, {"OddSizeOpaquePadded", 3, 5, false, 3, 1},
    {"WideOpaquePadded", 257, 3, false, 64, 1},      {"Stored", 64, 33, true, 0, 0},
    {"AdaptiveFilters", 64, 33, true, 8, 6},         {"Smallest", 33, 64, false, 0, 9},
};

class PngRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(PngRoundTrip, StbAndOurDecoderSeeTheExactPixels) {
    const RoundTripCase& c = GetParam();
    const Image original = gradient(c.width, c.height, c.translucent);
    const std::vector<uint8_t> png =
        valueOf(encodePng(withPadding(original, c.padding), {.compressionLevel = c.level}));

    // The encoder is not told about alpha; it has to find out from the pixels.
    EXPECT_EQ(png[kColourTypeOffset], c.translucent ? kRgbaColourType : kRgbColourType);
    EXPECT_TRUE(samePixels(original, stbDecode(png)));
    EXPECT_TRUE(samePixels(original, libpngDecode(png)));
    EXPECT_TRUE(samePixels(original, valueOf(decodePng(png))));
}

INSTANTIATE_TEST_SUITE_P(Cases, PngRoundTrip, ::testing::ValuesIn(kRoundTripCases), kCaseName);

// A gradient with a few levels of noise in its colours, so that every filter of the adaptive choice gets
// picked somewhere.
Image noisy(int width, int height, bool translucent) {
    Image image = gradient(width, height, translucent);
    uint32_t noise = 99;
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        // A linear congruential generator with a fixed seed, so each run gets the same picture.
        // The top two bits are used, giving 0 to 3, because the low bits of such a generator
        // repeat after short periods.
        noise = noise * 1664525u + 1013904223u;
        // Byte 3 of each pixel is alpha and stays as it was, or an opaque case would turn
        // translucent. The gradient's colours stay below 250, so adding up to 3 cannot wrap
        // around.
        if (i % 4 != 3) image.pixels[i] = static_cast<uint8_t>(image.pixels[i] + (noise >> 30));
    }
    return image;
}

// Heights are given relative to the band size, so the cases keep hitting the band edges if
// pngBandRows() changes.
struct BandCase {
    const char* name;
    int width;
    int bands;      // whole bands of pngBandRows() rows …
    int extraRows;  // … and this many rows more (negative: fewer)
    bool translucent;
    int level;
};

constexpr BandCase kBandCases[] = {
    {"OneRow", 1001, 0, 1, false, 2},
    {"OneRowTranslucent", 7, 0, 1, true, 2},
    {"FewerRowsThanABand", 333, 0, 5, true, 2},
    {"ExactlyOneBand", 333, 1, 0, false, 2},
    {"OneRowIntoTheSecondBand", 333, 1, 1, true, 1},
    {"OneRowShortOfThreeBands", 1001, 3, -1, false, 2},
    {"ManyBandsTranslucent", 513, 5, 3, true, 2},
    {"ManyBandsStored", 515, 3, 7, true, 0},
    {"ManyBandsAdaptive", 257, 4, 2, false, 6},
    {"ManyBandsSmallest", 259, 2, 9, true, 9},
    {"ManyBandsDefault", 2049, 3, 5, false, codec::kDefaultPngLevel},
};

class PngBands : public ::testing::TestWithParam<BandCase> {};

// Every band is a piece of one zlib stream: libpng and libspng check each IDAT's CRC and the stream's
// Adler-32, stb_image inflates with code of its own.
TEST_P(PngBands, EveryDecoderSeesTheExactPixelsAcrossBandEdges) {
    const BandCase& c = GetParam();
    // The band size is asked for with the case's own width and alpha. With 3 bands and -1 extra
    // rows, the last band is one row short.
    const int height = c.bands * pngBandRows(c.width, c.translucent) + c.extraRows;
    const Image original = noisy(c.width, height, c.translucent);
    // Five extra bytes make the stride no multiple of the pixel size, so a row start computed from
    // the width alone would be wrong.
    const std::vector<uint8_t> png = valueOf(encodePng(withPadding(original, 5), {.compressionLevel = c.level}));

    EXPECT_EQ(png[kColourTypeOffset], c.translucent ? kRgbaColourType : kRgbColourType);
    EXPECT_TRUE(samePixels(original, valueOf(decodePng(png))));
    EXPECT_TRUE(samePixels(original, libpngDecode(png)));
    EXPECT_TRUE(samePixels(original, stbDecode(png)));
}

INSTANTIATE_TEST_SUITE_P(Cases, PngBands, ::testing::ValuesIn(kBandCases), kCaseName);

// Two rows of noise, taking turns: past the first rows, every filtered row repeats the one two rows up. A
// band's piece finds its first rows in the rows before the band, so the file holds about three rows of
// noise however many bands there are, not two more for each band.
TEST(PngEncoder, EachBandRefersBackIntoTheRowsBeforeIt) {
    constexpr int kWidth = 2000;
    constexpr size_t kRowBytes = size_t{kWidth} * 4;
    Image image(kWidth, 4 * pngBandRows(kWidth, true));
    uint32_t noise = 7;
    for (int y = 0; y < 2; ++y)
        for (size_t x = 0; x < kRowBytes; ++x) {
            noise = noise * 1664525u + 1013904223u;
            image.row(y)[x] = static_cast<uint8_t>(noise >> 24);
        }
    for (int y = 2; y < image.height; ++y) std::copy_n(image.row(y % 2), kRowBytes, image.row(y));
    for (const int level : {1, PngOptions{}.compressionLevel, 9}) {
        const std::vector<uint8_t> png = valueOf(encodePng(image, {.compressionLevel = level}));
        EXPECT_LT(png.size(), 4 * kRowBytes) << "level " << level;
        EXPECT_TRUE(samePixels(image, libpngDecode(png))) << "level " << level;
    }
}

TEST(PngEncoder, OneTranslucentPixelInTheLastRowKeepsAlpha) {
    Image image = gradient(40, 30);
    // This is the last pixel of the last row, and 254 is the smallest step away from opaque. A
    // scan that stops early or tolerates near-opaque values would choose RGB and lose it.
    image.row(29)[39 * 4 + 3] = 254;
    const std::vector<uint8_t> png = valueOf(encodePng(image));
    EXPECT_EQ(png[kColourTypeOffset], kRgbaColourType);
    EXPECT_TRUE(samePixels(image, stbDecode(png)));
}

struct Chunk {
    std::string type;
    std::string data;
};

// The file's chunks in order, read by their lengths after the 8-byte signature.
std::vector<Chunk> chunksOf(const std::vector<uint8_t>& png) {
    std::vector<Chunk> chunks;
    // A chunk takes at least 12 bytes: length, type and CRC of 4 each. The length counts the data
    // alone, so IHDR with 13 data bytes moves the position from 8 to 33.
    for (size_t at = 8; at + 12 <= png.size();) {
        const size_t length =
            size_t{png[at]} << 24 | size_t{png[at + 1]} << 16 | size_t{png[at + 2]} << 8 | png[at + 3];
        const auto* start = reinterpret_cast<const char*>(png.data() + at + 4);
        chunks.push_back({std::string(start, 4), std::string(start + 4, length)});
        at += 12 + length;
    }
    return chunks;
}

const std::string kXmp =
    "<?xpacket begin=\"\xEF\xBB\xBF\"?><x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/><?xpacket end=\"w\"?>";

TEST(PngEncoder, StoresAnXmpPacketAsAnUncompressedITxtChunkBeforeTheImageData) {
    const Image image = gradient(19, 7, true);
    const std::vector<uint8_t> png = valueOf(encodePng(image, {.xmp = kXmp}));

    const std::vector<Chunk> chunks = chunksOf(png);
    std::vector<std::string> types;
    for (const Chunk& chunk : chunks) types.push_back(chunk.type);
    // Comparing the whole list fixes the order and also rules out extra chunks; an image this
    // small must fit in one IDAT.
    ASSERT_EQ(types, (std::vector<std::string>{"IHDR", "iTXt", "IDAT", "IEND"}));
    // Keyword, its zero, compression flag and method 0, empty language tag and translated keyword, the packet.
    const std::string itxt = std::string("XML:com.adobe.xmp") + std::string(5, '\0') + kXmp;
    // The text is compared byte for byte, which works only because the chunk is stored
    // uncompressed.
    EXPECT_EQ(chunks[1].data, itxt);
    EXPECT_TRUE(samePixels(image, stbDecode(png)));
    EXPECT_TRUE(samePixels(image, valueOf(decodePng(png))));
}

TEST(PngEncoder, WithoutAPacketWritesNoTextChunk) {
    for (const Chunk& chunk : chunksOf(valueOf(encodePng(gradient(5, 5))))) EXPECT_NE(chunk.type, "iTXt");
}

}  // namespace
}  // namespace codec::test
