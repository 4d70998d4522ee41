/*
 * Encodes gradients as BMP and checks them in two ways: a separate decoder, stb, must give back
 * the same pixels, and the header fields are read at their byte offsets. Both tests run over the
 * same sizes, with and without padded source rows.
 */
#include "codec/BmpEncoder.h"

#include "tests/codec/TestImages.h"

#include <gtest/gtest.h>

namespace codec::test {
namespace {

uint32_t field32(const std::vector<uint8_t>& bytes, size_t offset) {
    // A byte is promoted to int before a shift. The top one is made unsigned first, since 0xff
    // shifted by 24 does not fit a signed int.
    return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 | uint32_t{bytes[offset + 3]} << 24;
}

uint16_t field16(const std::vector<uint8_t>& bytes, size_t offset) {
    return static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

// The last number is the padding added to the source rows, which must not find its way into the
// file.
constexpr SizeCase kSizeCases[] = {
    {"OnePixel", 1, 1, 0},
    {"OddSizePadded", 3, 5, 8},
    {"Wide", 130, 2, 0},
    {"TallPadded", 2, 67, 1},
};

class BmpRoundTrip : public ::testing::TestWithParam<SizeCase> {};

TEST_P(BmpRoundTrip, StbSeesTheExactPixelsIncludingAlpha) {
    const SizeCase& c = GetParam();
    const Image original = gradient(c.width, c.height, true);
    EXPECT_TRUE(samePixels(original, stbDecode(valueOf(encodeBmp(withPadding(original, c.padding))))));
}

TEST_P(BmpRoundTrip, HeadersDescribeA32BitBottomUpBitmapWithAlphaMask) {
    const SizeCase& c = GetParam();
    const std::vector<uint8_t> bmp = valueOf(encodeBmp(withPadding(gradient(c.width, c.height, true), c.padding)));
    const uint32_t pixelBytes = static_cast<uint32_t>(c.width * c.height * 4);

    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(field32(bmp, 2), bmp.size());
    EXPECT_EQ(field32(bmp, 6), 0u);
    // The pixels start after a 14-byte file header and a 108-byte info header: 14 + 108 = 122.
    EXPECT_EQ(field32(bmp, 10), 122u);
    EXPECT_EQ(field32(bmp, 14), 108u);
    EXPECT_EQ(field32(bmp, 18), static_cast<uint32_t>(c.width));
    // A positive height means that the bottom row is stored first.
    EXPECT_EQ(field32(bmp, 22), static_cast<uint32_t>(c.height));
    EXPECT_EQ(field16(bmp, 26), 1);
    EXPECT_EQ(field16(bmp, 28), 32);
    EXPECT_EQ(field32(bmp, 30), 3u);
    EXPECT_EQ(field32(bmp, 34), pixelBytes);
    EXPECT_EQ(field32(bmp, 66), 0xff000000u);
    // Rows of four-byte pixels need no filling up to a multiple of four. A 3x5 image has 60 pixel
    // bytes and makes a file of 182.
    EXPECT_EQ(bmp.size(), 122u + pixelBytes);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BmpRoundTrip, ::testing::ValuesIn(kSizeCases), kCaseName);

}  // namespace
}  // namespace codec::test
