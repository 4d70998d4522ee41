#pragma once
// A file written under a temporary name next to its target and renamed onto it by commit(). Until then the
// target keeps its old content (or stays absent), and a dropped AtomicFile removes its temporary file, so a
// failed write never leaves a half-written file under the final name.

#include "codec/FileDescriptor.h"

#include <cstdint>
#include <filesystem>
#include <span>

namespace codec {

class AtomicFile {
public:
    explicit AtomicFile(std::filesystem::path target);  // creates the temporary file; ImageError if it cannot
    ~AtomicFile();                                       // removes the temporary file unless committed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void write(std::span<const uint8_t> bytes);  // appends bytes; ImageError with the OS reason on failure
    void commit();                               // flushes to disk and renames onto the target

    static void writeAll(const std::filesystem::path& target, std::span<const uint8_t> bytes);  // all of the above

private:
    [[noreturn]] void fail(const char* doing) const;

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    FileDescriptor fd_;
    bool committed_ = false;
};

}  // namespace codec
