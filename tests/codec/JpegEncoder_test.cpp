/*
 * Checks JPEG files both as pictures and as bytes. The format loses detail, so round trips are
 * judged by the mean colour error, and stb_image decodes the same file as the project's decoder so
 * that a mistake shared by encoder and decoder cannot cancel out. Where loss must not blur the
 * answer, the tests compare whole files or walk the marker segments ahead of the image data.
 */
#include "codec/JpegEncoder.h"

#include "codec/JpegDecoder.h"
#include "tests/codec/TestImages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace codec::test {
namespace {

// JPEG codes blocks of 8 by 8 pixels: the first three sizes leave partly filled blocks at the
// edges, while 256 by 128 divides evenly. The last number is the padding after each row.
constexpr SizeCase kJpegSizeCases[] = {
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
    // Both decoders read the same file, so they must agree more closely with each other than with
    // the original.
    EXPECT_LT(meanColourError(seenByStb, seenByUs), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, JpegRoundTrip, ::testing::ValuesIn(kJpegSizeCases), kCaseName);

TEST(JpegEncoder, PaddingAfterRowsDoesNotReachTheFile) {
    const Image original = gradient(21, 13);
    // Files are compared byte for byte, since a small leak of padding could pass a colour
    // tolerance.
    EXPECT_EQ(valueOf(encodeJpeg(original)), valueOf(encodeJpeg(withPadding(original, 20))));
}

TEST(JpegEncoder, DropsAlpha) {
    const Image decoded = valueOf(decodeJpeg(valueOf(encodeJpeg(gradient(16, 16, true)))));
    // Index 3 is the first pixel's alpha, and each fourth byte after it is the next one.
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

struct Segment {
    uint8_t marker;
    std::string data;  // after the length field
};

// The marker segments from the start of the file up to and including the start of scan.
std::vector<Segment> segmentsOf(const std::vector<uint8_t>& jpeg) {
    std::vector<Segment> segments;
    // Starts after the two-byte start-of-image marker, which has no length field.
    for (size_t at = 2; at + 4 <= jpeg.size() && jpeg[at] == 0xff;) {
        // The length is stored high byte first and counts its own two bytes. A length of 16 thus
        // means 14 bytes of data, with the next marker 18 bytes after this one.
        const size_t length = size_t{jpeg[at + 2]} << 8 | jpeg[at + 3];
        const auto* start = reinterpret_cast<const char*>(jpeg.data() + at + 4);
        segments.push_back({jpeg[at + 1], std::string(start, length - 2)});
        // Compressed image data follows the start of scan, with no lengths to step over.
        if (jpeg[at + 1] == 0xda) break;
        at += 2 + length;
    }
    return segments;
}

constexpr uint8_t kApp0 = 0xe0;
constexpr uint8_t kApp1 = 0xe1;
const std::string kJpegXmp =
    "<?xpacket begin=\"\xEF\xBB\xBF\"?><x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/><?xpacket end=\"w\"?>";

TEST(JpegEncoder, StoresAnXmpPacketAsTheApp1SegmentRightAfterTheJfifHeader) {
    const Image image = gradient(37, 19);
    const std::vector<uint8_t> jpeg = valueOf(encodeJpeg(image, {.xmp = kJpegXmp}));

    ASSERT_GE(jpeg.size(), 2u);
    EXPECT_EQ(jpeg[0], 0xff);
    EXPECT_EQ(jpeg[1], 0xd8);
    const std::vector<Segment> segments = segmentsOf(jpeg);
    ASSERT_GE(segments.size(), 2u);
    EXPECT_EQ(segments[0].marker, kApp0);
    EXPECT_EQ(segments[0].data.substr(0, 5), std::string("JFIF\0", 5));
    EXPECT_EQ(segments[1].marker, kApp1);
    // The identifier is 28 characters and a closing zero. The explicit count of 29 keeps that
    // zero, which a plain literal would lose.
    EXPECT_EQ(segments[1].data, std::string("http://ns.adobe.com/xap/1.0/\0", 29) + kJpegXmp);
    EXPECT_TRUE(samePixels(stbDecode(valueOf(encodeJpeg(image))), stbDecode(jpeg)));
}

TEST(JpegEncoder, APacketLargerThanOneSegmentFails) {
    // A segment's length field reaches 65535; less its own 2 bytes and the 29 of the identifier,
    // 65504 remain for the packet. This one is a byte too long, and dropping one character below
    // makes it fit exactly.
    const std::string xmp(65505, ' ');
    const auto error = errorOf(encodeJpeg(gradient(8, 8), {.xmp = xmp}));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message(), "JPEG encoding: XMP packet of 65505 bytes exceeds the 65504 of a JPEG segment");
    EXPECT_TRUE(encodeJpeg(gradient(8, 8), {.xmp = xmp.substr(1)}));
}

}  // namespace
}  // namespace codec::test
