#pragma once
// JPEG reading through libjpeg-turbo: grayscale and YCbCr pictures become 8-bit opaque BGRA. A damaged
// file is an error rather than a partly grey picture.

#include "codec/Image.h"
#include "codec/Result.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace codec {

// The picture the bytes hold; `source` names them in errors.
Result<Image> decodeJpeg(std::span<const uint8_t> bytes, const std::string& source = "JPEG data");
Result<Image> readJpeg(const std::filesystem::path& path);  // the file's picture

}  // namespace codec
