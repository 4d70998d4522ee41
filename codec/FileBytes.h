#pragma once
// Reading a whole file into memory, with the codec's one-line errors: the codec's face of
// util/FileBytes.h, which says what is read and what refused.

#include "codec/Result.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace codec {

inline constexpr uint64_t kMaxImageFileBytes = uint64_t{1} << 30;  // a 16384 x 16384 picture stored raw

// The file's bytes; the OS reason, or the limit, on failure.
Result<std::vector<uint8_t>> readFileBytes(const std::filesystem::path& path, uint64_t maxBytes);
// The same for a regular file only: what a scene or a planogram names is never a pipe.
Result<std::vector<uint8_t>> readRegularFileBytes(const std::filesystem::path& path, uint64_t maxBytes);
// The same for a regular file that `path` names itself, not through a symbolic link: a results folder's own
// files, which a resume writes to again.
Result<std::vector<uint8_t>> readUnlinkedFileBytes(const std::filesystem::path& path, uint64_t maxBytes);

}  // namespace codec
