#include "codec/PngEncoder.h"

#include "codec/PngDecoder.h"
#include "tests/codec/TestImages.h"

#include <gtest/gtest.h>

namespace codec::test {
namespace {

constexpr size_t kColourTypeOffset = 25;  // in the IHDR chunk, right after the 8-byte signature
constexpr uint8_t kRgbColourType = 2;
constexpr uint8_t kRgbaColourType = 6;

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

    EXPECT_EQ(png[kColourTypeOffset], c.translucent ? kRgbaColourType : kRgbColourType);
    EXPECT_TRUE(samePixels(original, stbDecode(png)));
    EXPECT_TRUE(samePixels(original, valueOf(decodePng(png))));
}

INSTANTIATE_TEST_SUITE_P(Cases, PngRoundTrip, ::testing::ValuesIn(kRoundTripCases), kCaseName);

TEST(PngEncoder, OneTranslucentPixelInTheLastRowKeepsAlpha) {
    Image image = gradient(40, 30);
    image.row(29)[39 * 4 + 3] = 254;
    const std::vector<uint8_t> png = valueOf(encodePng(image));
    EXPECT_EQ(png[kColourTypeOffset], kRgbaColourType);
    EXPECT_TRUE(samePixels(image, stbDecode(png)));
}

}  // namespace
}  // namespace codec::test
