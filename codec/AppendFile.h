#pragma once
// A file that records are added to as they happen, such as an event log or a stream of samples. Opening
// creates it when absent and keeps what it holds: it is never truncated. Appended bytes wait in memory until
// flush() hands them to the OS (or until enough wait to fill a write), and sync() also brings them to disk.
// A write that fails keeps the bytes it could not write, so a later flush() tries them again. Dropping the
// file flushes what waits and closes it; a failure there goes unreported, so flush() first to learn of it.

#include "codec/FileDescriptor.h"
#include "codec/Result.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace codec {

class AppendFile {
public:
    static constexpr size_t kBufferBytes = size_t{64} << 10;  // appending past this much flushes by itself

    static Result<AppendFile> open(std::filesystem::path path);  // creates the file or appends to it
    // Goes on with a regular file that `path` names itself (not a link, a pipe or a device), cut to its first
    // `keptBytes` bytes.
    static Result<AppendFile> resume(std::filesystem::path path, uint64_t keptBytes);
    AppendFile(AppendFile&& other) noexcept;
    AppendFile& operator=(AppendFile&& other) noexcept;  // `other` is left with, and closes, what this held
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;
    ~AppendFile();  // flushes, unreported, and closes

    Status append(std::span<const uint8_t> bytes);  // adds the bytes after all before them
    Status flush();                                 // hands every appended byte to the OS
    Status sync();                                  // flushes, then waits until the OS has them on disk
    const std::filesystem::path& path() const { return path_; }

private:
    AppendFile(std::filesystem::path path, FileDescriptor fd);

    std::filesystem::path path_;
    FileDescriptor fd_;
    std::vector<uint8_t> waiting_;  // appended, not yet written
};

}  // namespace codec
