#pragma once
// PNG reading through libspng: every colour type and bit depth, converted to 8-bit BGRA with transparency
// (tRNS) applied and 16-bit samples reduced to 8; no gamma correction.

#include "codec/Image.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace codec {

Image decodePng(std::span<const uint8_t> bytes, const std::string& source = "PNG data");  // source names it in errors
Image readPng(const std::filesystem::path& path);                                         // the file's picture

}  // namespace codec
