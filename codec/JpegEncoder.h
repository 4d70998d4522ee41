#pragma once
// JPEG writing through libjpeg-turbo: baseline 8-bit YCbCr with the library's default chroma subsampling
// (4:2:0); alpha is dropped. An XMP packet, when given, is stored as the APP1 segment that readers of XMP look
// for ("http://ns.adobe.com/xap/1.0/", a zero byte, the packet) right after SOI and the JFIF header.

#include "codec/Image.h"
#include "codec/Result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace codec {

struct JpegOptions {
    int quality = 90;   // 1 (smallest) to 100 (best); anything else fails
    std::string xmp{};  // an XMP packet (UTF-8) of at most 65504 bytes to store with the pixels; empty: none
};

Result<std::vector<uint8_t>> encodeJpeg(const Image& image, const JpegOptions& options = {});  // the JPEG file's bytes
Status writeJpeg(const Image& image, const std::filesystem::path& path, const JpegOptions& options = {});  // atomic

}  // namespace codec
