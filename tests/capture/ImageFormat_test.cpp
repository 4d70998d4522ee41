/*
 * Checks the mapping from an image format to its encoder and file extension, then the files the
 * encoders write. Each file is read back from disk and decoded, so pixels and metadata are judged
 * from the bytes and not from what the writer reports.
 */
#include "capture/ImageFormat.h"

#include "tests/ScratchFolder.h"
#include "tests/codec/TestImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace QuorToolKit {
namespace {

struct FormatCase {
    const char* name;
    int imageFormat;  // as a scene may hold it, in range or not
    DrawingFormat encoder;
    const char* extension;
};

// A number outside the enum still gets the PNG encoder but an empty extension, so an encoder is
// chosen for any of these values.
constexpr FormatCase FormatCases[] = {
    {"Png", 0, DrawingFormat::Png, "png"},    {"Jpeg", 1, DrawingFormat::Jpeg, "jpg"},
    {"Bmp", 2, DrawingFormat::Bmp, "bmp"},    {"PastTheLast", 3, DrawingFormat::Png, ""},
    {"Negative", -1, DrawingFormat::Png, ""}, {"Large", 1000, DrawingFormat::Png, ""},
};

TEST(ImageFormat, TableGivesEncoderAndExtension) {
    for (const FormatCase& c : FormatCases) {
        SCOPED_TRACE(c.name);
        const auto format = static_cast<ImageFormat>(c.imageFormat);
        EXPECT_EQ(FormatToDrawingFormat(format), c.encoder);
        EXPECT_EQ(FormatToExtension(format), c.extension);
    }
}

// Compares byte by byte, so it finds the text only where the file stores it uncompressed. The text
// should be plain ASCII, since a char above 127 may be negative and then equals no uint8_t.
bool contains(const std::vector<uint8_t>& bytes, const std::string& text) {
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

struct WriteCase {
    const char* name;
    DrawingFormat encoder;
    // Zero selects the pixel comparison, as no error could be below a limit of 0. JPEG is lossy
    // and gets a mean error limit instead.
    double maxColourError;  // 0: exact
    bool photoSphere;       // carries the metadata
};

constexpr WriteCase WriteCases[] = {
    {"Png", DrawingFormat::Png, 0, true},
    {"Jpeg", DrawingFormat::Jpeg, 2, true},
    {"Bmp", DrawingFormat::Bmp, 0, false},
};

TEST(ImageFormat, WritesEachEncodersFileWithPhotoSphereMetadataWhereTheFormatHoldsIt) {
    const ScratchFolder folder("capture-format");
    const codec::Image bitmap = codec::test::gradient(64, 32);
    const std::string projection = "GPano:ProjectionType=\"equirectangular\"";
    for (const WriteCase& c : WriteCases) {
        SCOPED_TRACE(c.name);
        // The file name has no extension, so the encoder comes from the argument and not from the
        // path.
        const std::filesystem::path path = folder.path() / c.name;
        ASSERT_TRUE(codec::test::succeeded(WriteImageFile(bitmap, PanoramaLayout::Mono, c.encoder, path)));
        const std::vector<uint8_t> bytes = codec::test::readBytes(path);
        const codec::Image seen = codec::test::stbDecode(bytes);
        if (c.maxColourError == 0)
            EXPECT_TRUE(codec::test::samePixels(bitmap, seen));
        else
            EXPECT_LT(codec::test::meanColourError(bitmap, seen), c.maxColourError);
        EXPECT_EQ(contains(bytes, projection), c.photoSphere);
    }
}

}  // namespace
}  // namespace QuorToolKit
