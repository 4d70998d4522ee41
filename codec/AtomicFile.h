#pragma once
// A file written under a temporary name next to its target and renamed onto it by commit(). Until then the
// target keeps its old content (or stays absent), and a dropped AtomicFile removes its temporary file, so a
// failed write never leaves a half-written file under the final name.

#include "codec/FileDescriptor.h"
#include "codec/Result.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace codec {

class AtomicFile {
public:
    static Result<AtomicFile> create(std::filesystem::path target);  // makes the temporary file next to target
    AtomicFile(AtomicFile&& other) noexcept;
    AtomicFile& operator=(AtomicFile&& other) noexcept;  // `other` is left with, and removes, what this held
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile();  // removes the temporary file unless committed

    Status write(std::span<const uint8_t> bytes);  // appends bytes to the temporary file
    Status commit();                               // flushes to disk and renames onto the target
    const std::filesystem::path& target() const { return target_; }

    static Status writeAll(const std::filesystem::path& target, std::span<const uint8_t> bytes);  // all of the above
    static Status writeText(const std::filesystem::path& target, std::string_view text);          // the same, of text
    // Whether a file name is one of the temporary names: ".NAME.PID-N.tmp", hidden, with a process id and a count.
    static bool isTemporaryName(std::string_view fileName);

private:
    AtomicFile(std::filesystem::path target, std::filesystem::path temporary, FileDescriptor fd);
    FileError failure(const char* doing) const;  // names the target, with errno's reason

    std::filesystem::path target_;
    std::filesystem::path temporary_;  // empty once moved from
    FileDescriptor fd_;
    bool committed_ = false;
};

}  // namespace codec
