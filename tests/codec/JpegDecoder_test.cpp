/*
 * Compresses a flat grey, single-channel image with libjpeg and checks that decodeJpeg() expands
 * it to four bytes per pixel with equal colour bytes and full alpha. The input comes from libjpeg
 * directly, so the result does not depend on encodeJpeg().
 */
#include "codec/JpegDecoder.h"

#include "tests/codec/TestImages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace codec::test {
namespace {

// A single-channel JPEG straight from libjpeg, with its default error handling: exit on failure.
std::vector<uint8_t> greyJpeg(int width, int height, uint8_t level) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // A null buffer and zero size make libjpeg allocate the memory itself; both variables hold
    // their final values only after jpeg_finish_compress().
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(width), level);
    JSAMPROW rowPointer = row.data();
    while (info.next_scanline < info.image_height) jpeg_write_scanlines(&info, &rowPointer, 1);
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The bytes are copied because libjpeg's buffer comes from malloc and must go back through
    // free.
    std::vector<uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

TEST(JpegDecoder, ReadsAGreyscaleJpegAsOpaqueGrey) {
    const std::vector<uint8_t> jpeg = greyJpeg(8, 8, 140);
    const Image image = valueOf(decodeJpeg(jpeg));
    ASSERT_EQ(image.width, 8);
    ASSERT_EQ(image.height, 8);
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        // JPEG is lossy, so the level may drift by two, but the colour bytes must match each other
        // exactly.
        EXPECT_NEAR(image.pixels[i], 140, 2);
        EXPECT_EQ(image.pixels[i], image.pixels[i + 1]);
        EXPECT_EQ(image.pixels[i], image.pixels[i + 2]);
        EXPECT_EQ(image.pixels[i + 3], 255);
    }
}

}  // namespace
}  // namespace codec::test
