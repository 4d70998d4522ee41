#pragma once
// BMP writing: 32 bits per pixel under a BITMAPV4HEADER whose bit masks declare the fourth byte as alpha
// (so readers keep transparency), sRGB, rows bottom-up as BMP stores them; 32-bit rows need no padding.

#include "codec/Image.h"
#include "codec/Result.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace codec {

Result<std::vector<uint8_t>> encodeBmp(const Image& image);              // the BMP file's bytes
Status writeBmp(const Image& image, const std::filesystem::path& path);  // atomic

}  // namespace codec
