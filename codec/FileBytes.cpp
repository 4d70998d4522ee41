/*
 * Wraps the util reader three times, each with its own choice of whether pipes and symbolic links
 * are accepted, and turns its outcome into a Result through asResult().
 */
#include "codec/FileBytes.h"

#include <utility>

#include "util/FileBytes.h"

namespace codec {

namespace {

Result<std::vector<uint8_t>> asResult(const std::filesystem::path& path, util::FileBytes read) {
    // An empty failure text is the sign of success, so a file of no bytes gives an empty vector,
    // not an error.
    if (!read.failure.empty()) return FileError{path.string(), std::move(read.failure)};
    return std::move(read.bytes);
}

}  // namespace

Result<std::vector<uint8_t>> readFileBytes(const std::filesystem::path& path, uint64_t maxBytes) {
    return asResult(path, util::readFileBytes(path, maxBytes, {.pipes = true, .links = true}));
}

Result<std::vector<uint8_t>> readRegularFileBytes(const std::filesystem::path& path, uint64_t maxBytes) {
    return asResult(path, util::readFileBytes(path, maxBytes, {.pipes = false, .links = true}));
}

Result<std::vector<uint8_t>> readUnlinkedFileBytes(const std::filesystem::path& path, uint64_t maxBytes) {
    return asResult(path, util::readFileBytes(path, maxBytes, {.pipes = false, .links = false}));
}

}  // namespace codec
