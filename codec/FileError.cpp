/*
 * Builds the codec's error line, escaping the subject alone, and turns an errno value into the
 * reason's text.
 */
#include "codec/FileError.h"

#include <system_error>

#include "codec/EchoText.h"

namespace codec {

std::string FileError::message() const { return echo(subject) + ": " + reason; }

FileError FileError::fromErrno(const std::filesystem::path& path, std::string_view doing, int error) {
    return {path.string(), std::string(doing) + ": " + std::generic_category().message(error)};
}

}  // namespace codec
