/*
 * Has stb_image_write produce PNGs with one to four channels and checks that decodePng() turns
 * each into the same BGRA pixels. foreignPng() builds the samples and the expected image side by
 * side, so the expectation never passes through a decoder.
 */
#include "codec/PngDecoder.h"

#include "tests/codec/TestImages.h"

#include <gtest/gtest.h>

namespace codec::test {
namespace {

// Samples for one channel layout and the BGRA pixels they stand for.
struct ForeignPng {
    std::vector<uint8_t> samples;
    Image expected;
};

ForeignPng foreignPng(int width, int height, int channels) {
    ForeignPng png{{}, Image(width, height)};
    for (int i = 0; i < width * height; ++i) {
        // The factors differ so that swapped channels show up. Pixel 1 has samples 13, 36, 54,
        // 105: as grey with alpha it becomes 13, 13, 13, 36, as RGB it becomes 54, 36, 13, 255.
        const uint8_t s[4] = {static_cast<uint8_t>(i * 13), static_cast<uint8_t>(i * 29 + 7),
                              static_cast<uint8_t>(i * 51 + 3), static_cast<uint8_t>(i * 5 + 100)};
        png.samples.insert(png.samples.end(), s, s + channels);
        const bool grey = channels <= 2;
        // Layouts without an alpha sample must come out opaque.
        const uint8_t alpha = channels == 2 ? s[1] : channels == 4 ? s[3] : 255;
        uint8_t* p = png.expected.pixels.data() + i * 4;
        p[0] = grey ? s[0] : s[2];
        p[1] = grey ? s[0] : s[1];
        p[2] = s[0];
        p[3] = alpha;
    }
    return png;
}

struct ChannelCase {
    const char* name;
    int channels;
};

constexpr ChannelCase kChannelCases[] = {{"Grey", 1}, {"GreyAlpha", 2}, {"Rgb", 3}, {"Rgba", 4}};

class PngFromAnotherEncoder : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(PngFromAnotherEncoder, BecomesBgra) {
    const ForeignPng png = foreignPng(7, 5, GetParam().channels);
    EXPECT_TRUE(samePixels(png.expected, valueOf(decodePng(stbEncodePng(7, 5, GetParam().channels, png.samples)))));
}

INSTANTIATE_TEST_SUITE_P(Layouts, PngFromAnotherEncoder, ::testing::ValuesIn(kChannelCases), kCaseName);

}  // namespace
}  // namespace codec::test
