#pragma once
// PNG reading through libspng: every colour type and bit depth, converted to 8-bit BGRA with transparency
// (tRNS) applied and 16-bit samples reduced to 8; no gamma correction.

#include "codec/Image.h"
#include "codec/Result.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace codec {

// The picture the bytes hold; `source` names them in errors.
Result<Image> decodePng(std::span<const uint8_t> bytes, const std::string& source = "PNG data");
Result<Image> readPng(const std::filesystem::path& path);  // the file's picture

}  // namespace codec
