#include "codec/JpegEncoder.h"

#include "codec/JpegDecoder.h"
#include "tests/codec/TestImages.h"

#include <gtest/gtest.h>

namespace codec::test {
namespace {

constexpr SizeCase kSizeCases[] = {
    {"OnePixel", 1, 1, 0},
    {"OddSizePadded", 3, 5, 12},
    {"NotAMultipleOfTheBlockSizePadded", 37, 19, 4},
    {"Gradient", 256, 128, 0},
};

class JpegRoundTrip : public ::testing::TestWithParam<SizeCase> {};

TEST_P(JpegRoundTrip, DecodesCloseToTheOriginalAtQuality90) {
    const SizeCase& c = GetParam();
    const Image original = gradient(c.width, c.height);
    const std::vector<uint8_t> jpeg = valueOf(encodeJpeg(withPadding(original, c.padding), {.quality = 90}));

    const Image seenByStb = stbDecode(jpeg);
    EXPECT_LT(meanColourError(original, seenByStb), 2.0);
    const Image seenByUs = valueOf(decodeJpeg(jpeg));
    EXPECT_LT(meanColourError(original, seenByUs), 2.0);
    EXPECT_LT(meanColourError(seenByStb, seenByUs), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, JpegRoundTrip, ::testing::ValuesIn(kSizeCases), kCaseName);

TEST(JpegEncoder, PaddingAfterRowsDoesNotReachTheFile) {
    const Image original = gradient(21, 13);
    EXPECT_EQ(valueOf(encodeJpeg(original)), valueOf(encodeJpeg(withPadding(original, 20))));
}

TEST(JpegEncoder, DropsAlpha) {
    const Image decoded = valueOf(decodeJpeg(valueOf(encodeJpeg(gradient(16, 16, true)))));
    for (size_t i = 3; i < decoded.pixels.size(); i += 4) ASSERT_EQ(decoded.pixels[i], 255) << "byte " << i;
}

TEST(JpegEncoder, HigherQualityIsCloserAndLarger) {
    const Image original = gradient(128, 128);
    const std::vector<uint8_t> rough = valueOf(encodeJpeg(original, {.quality = 1}));
    const std::vector<uint8_t> fine = valueOf(encodeJpeg(original, {.quality = 100}));
    EXPECT_LT(rough.size(), fine.size());
    EXPECT_LT(meanColourError(original, valueOf(decodeJpeg(fine))),
              meanColourError(original, valueOf(decodeJpeg(rough))));
}

}  // namespace
}  // namespace codec::test
