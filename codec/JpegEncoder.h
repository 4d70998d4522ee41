#pragma once
// JPEG writing through libjpeg-turbo: baseline 8-bit YCbCr with the library's default chroma subsampling
// (4:2:0); alpha is dropped.

#include "codec/Image.h"
#include "codec/Result.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace codec {

struct JpegOptions {
    int quality = 90;  // 1 (smallest) to 100 (best); anything else fails
};

Result<std::vector<uint8_t>> encodeJpeg(const Image& image, const JpegOptions& options = {});  // the JPEG file's bytes
Status writeJpeg(const Image& image, const std::filesystem::path& path, const JpegOptions& options = {});  // atomic

}  // namespace codec
