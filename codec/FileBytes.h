#pragma once
// Reading a whole file into memory, with the codec's one-line errors.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace codec {

std::vector<uint8_t> readFileBytes(const std::filesystem::path& path);  // ImageError with the OS reason on failure

}  // namespace codec
