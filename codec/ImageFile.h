#pragma once
// Pictures by file name. Writing picks the format from the extension (.png, .jpg or .jpeg, .bmp, in any case)
// with that format's default options; reading recognises PNG and JPEG by their content, whatever the name.
// Overview of the codec: Image holds the pixels; PngEncoder, JpegEncoder and BmpEncoder write them to bytes or
// (atomically, through AtomicFile) to files; PngDecoder and JpegDecoder read them back; every failure is one
// ImageError line naming the file or data at fault.

#include "codec/Image.h"

#include <filesystem>

namespace codec {

void writeImage(const Image& image, const std::filesystem::path& path);  // by extension; ImageError if unsupported
Image readImage(const std::filesystem::path& path);                      // a PNG or JPEG file

}  // namespace codec
