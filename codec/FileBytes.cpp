#include "codec/FileBytes.h"

#include "codec/FileDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace codec {

namespace {

std::string bytesText(uint64_t bytes) {
    return bytes % (uint64_t{1} << 20) == 0 ? std::to_string(bytes >> 20) + " MiB" : std::to_string(bytes) + " bytes";
}

FileError tooLarge(const std::filesystem::path& path, uint64_t maxBytes) {
    return FileError{path.string(), "larger than the " + bytesText(maxBytes) + " it may have"};
}

// Reads until the end of the file, growing the buffer as the bytes come.
Result<std::vector<uint8_t>> readToEnd(const FileDescriptor& fd, const std::filesystem::path& path, uint64_t sizeHint,
                                       uint64_t maxBytes) {
    constexpr uint64_t kChunk = 64 * 1024;
    std::vector<uint8_t> bytes;
    size_t filled = 0;
    for (;;) {
        if (bytes.size() - filled < kChunk)
            bytes.resize(static_cast<size_t>(
                std::min(std::max<uint64_t>(sizeHint + 1, 2 * bytes.size() + kChunk), maxBytes + 1)));
        if (filled == bytes.size()) return tooLarge(path, maxBytes);
        const ssize_t got = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && errno == EAGAIN) return FileError{path.string(), "not an ordinary file: it waits for its data"};
        if (got < 0) return FileError::fromErrno(path, "cannot read", errno);
        if (got == 0) break;
        filled += static_cast<size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}

// What a reader takes besides a regular file, and whether it follows a symbolic link.
struct Accepts {
    bool pipes;
    bool links;
};

Result<std::vector<uint8_t>> readBytes(const std::filesystem::path& path, uint64_t maxBytes, Accepts accepts) {
    // Without O_NONBLOCK, opening a named pipe waits for a writer, possibly for ever.
    const int follow = accepts.links ? 0 : O_NOFOLLOW;
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | follow));
    if (!fd && !accepts.links && errno == ELOOP)
        return FileError{path.string(), "a symbolic link, which is not followed"};
    if (!fd) return FileError::fromErrno(path, "cannot open for reading", errno);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return FileError::fromErrno(path, "cannot read", errno);
    if (S_ISDIR(info.st_mode)) return FileError::fromErrno(path, "cannot read", EISDIR);
    const bool regular = S_ISREG(info.st_mode);
    if (!regular && !(accepts.pipes && S_ISFIFO(info.st_mode)))
        return FileError{path.string(), accepts.pipes ? "neither a regular file nor a pipe" : "not a regular file"};
    if (regular && static_cast<uint64_t>(info.st_size) > maxBytes) return tooLarge(path, maxBytes);
    // A pipe is read blocking from here: its writer may still be writing. A regular file stays
    // non-blocking, which changes nothing for a file on a disk.
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (!regular && (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0))
        return FileError::fromErrno(path, "cannot read", errno);
    return readToEnd(fd, path, regular ? static_cast<uint64_t>(info.st_size) : 0, maxBytes);
}

}  // namespace

Result<std::vector<uint8_t>> readFileBytes(const std::filesystem::path& path, uint64_t maxBytes) {
    return readBytes(path, maxBytes, {.pipes = true, .links = true});
}

Result<std::vector<uint8_t>> readRegularFileBytes(const std::filesystem::path& path, uint64_t maxBytes) {
    return readBytes(path, maxBytes, {.pipes = false, .links = true});
}

Result<std::vector<uint8_t>> readUnlinkedFileBytes(const std::filesystem::path& path, uint64_t maxBytes) {
    return readBytes(path, maxBytes, {.pipes = false, .links = false});
}

}  // namespace codec
