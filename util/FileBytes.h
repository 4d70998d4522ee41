#pragma once
// The one reading of a whole file into memory, below every layer that reads files.
//
// A regular file, or with `pipes` a pipe (`<(...)`, `/dev/stdin` fed by one, a named pipe), is read to its
// end, whatever size the file system claims. The file is opened without blocking, so a named pipe that
// nobody writes to reads as empty at once rather than waiting for a writer. Folders, devices and sockets are
// refused, and so is more than `maxBytes`: a regular file before it is read, a pipe as soon as it passes the
// limit, so a huge input never fills the memory. A file that passes for regular but would wait for its data
// (a kernel log such as /proc/kmsg) is refused when it would wait, rather than block for ever.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace util {

// What a reader takes besides a regular file, and whether it follows a symbolic link.
struct FileKinds {
    bool pipes = false;
    bool links = true;
};

struct FileBytes {
    std::vector<uint8_t> bytes;
    std::string failure;  // empty when read: the OS's reason ("cannot open for reading: ...") or the limit's
};

FileBytes readFileBytes(const std::filesystem::path& path, uint64_t maxBytes, FileKinds kinds = {});

}  // namespace util
