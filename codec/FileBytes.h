#pragma once
// Reading a whole file into memory, with the codec's one-line errors.

#include "codec/Result.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace codec {

Result<std::vector<uint8_t>> readFileBytes(const std::filesystem::path& path);  // the OS reason on failure

}  // namespace codec
