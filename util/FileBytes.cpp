#include "util/FileBytes.h"

#include "util/FileDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

namespace util {

namespace {

std::string bytesText(uint64_t bytes) {
    return bytes % (uint64_t{1} << 20) == 0 ? std::to_string(bytes >> 20) + " MiB" : std::to_string(bytes) + " bytes";
}

std::string tooLarge(uint64_t maxBytes) { return "larger than the " + bytesText(maxBytes) + " it may have"; }

std::string osFailure(const char* doing, int error) {
    return std::string(doing) + ": " + std::generic_category().message(error);
}

FileBytes failed(std::string why) { return {{}, std::move(why)}; }

// Reads until the end of the file, growing the buffer as the bytes come.
FileBytes readToEnd(const FileDescriptor& fd, uint64_t sizeHint, uint64_t maxBytes) {
    constexpr uint64_t kChunk = 64 * 1024;
    std::vector<uint8_t> bytes;
    size_t filled = 0;
    for (;;) {
        if (bytes.size() - filled < kChunk)
            bytes.resize(static_cast<size_t>(
                std::min(std::max<uint64_t>(sizeHint + 1, 2 * bytes.size() + kChunk), maxBytes + 1)));
        if (filled == bytes.size()) return failed(tooLarge(maxBytes));
        const ssize_t got = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && errno == EAGAIN) return failed("not an ordinary file: it waits for its data");
        if (got < 0) return failed(osFailure("cannot read", errno));
        if (got == 0) break;
        filled += static_cast<size_t>(got);
    }
    bytes.resize(filled);
    return {std::move(bytes), {}};
}

}  // namespace

FileBytes readFileBytes(const std::filesystem::path& path, uint64_t maxBytes, FileKinds accepts) {
    // Without O_NONBLOCK, opening a named pipe waits for a writer, possibly for ever.
    const int follow = accepts.links ? 0 : O_NOFOLLOW;
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | follow));
    if (!fd && !accepts.links && errno == ELOOP) return failed("a symbolic link, which is not followed");
    if (!fd) return failed(osFailure("cannot open for reading", errno));
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return failed(osFailure("cannot read", errno));
    if (S_ISDIR(info.st_mode)) return failed(osFailure("cannot read", EISDIR));
    const bool regular = S_ISREG(info.st_mode);
    if (!regular && !(accepts.pipes && S_ISFIFO(info.st_mode)))
        return failed(accepts.pipes ? "neither a regular file nor a pipe" : "not a regular file");
    if (regular && static_cast<uint64_t>(info.st_size) > maxBytes) return failed(tooLarge(maxBytes));
    // A pipe is read blocking from here: its writer may still be writing. A regular file stays
    // non-blocking, which changes nothing for a file on a disk.
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (!regular && (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0))
        return failed(osFailure("cannot read", errno));
    return readToEnd(fd, regular ? static_cast<uint64_t>(info.st_size) : 0, maxBytes);
}

}  // namespace util
