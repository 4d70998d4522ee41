#pragma once
// PNG writing through libspng. An image whose pixels are all opaque is stored as 8-bit RGB, any other as
// 8-bit RGBA: alpha round-trips exactly, and opaque captures such as panoramas deflate a quarter less data.
// An XMP packet, when given, is stored as the uncompressed iTXt chunk "XML:com.adobe.xmp" before the image data,
// where readers of XMP look for it.

#include "codec/Image.h"
#include "codec/Result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace codec {

struct PngOptions {
    int compressionLevel = 2;  // zlib level: 0 stores, 9 is smallest; 1 to 3 are fast (bench/png_bench.cpp)
    std::string xmp{};         // an XMP packet (UTF-8) to store with the pixels; empty: none
};

Result<std::vector<uint8_t>> encodePng(const Image& image, const PngOptions& options = {});  // the PNG file's bytes
Status writePng(const Image& image, const std::filesystem::path& path, const PngOptions& options = {});  // atomic

}  // namespace codec
