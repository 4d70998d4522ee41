#include "codec/FileBytes.h"

#include "codec/FileDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace codec {

Result<std::vector<uint8_t>> readFileBytes(const std::filesystem::path& path) {
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) return FileError::fromErrno(path, "cannot open for reading", errno);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return FileError::fromErrno(path, "cannot read", errno);
    if (S_ISDIR(info.st_mode)) return FileError::fromErrno(path, "cannot read", EISDIR);
    std::vector<uint8_t> bytes(static_cast<size_t>(info.st_size));
    size_t filled = 0;
    // A file that shrinks while being read yields what is there; one that grows is read up to its old size.
    while (filled < bytes.size()) {
        const ssize_t got = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return FileError::fromErrno(path, "cannot read", errno);
        if (got == 0) break;
        filled += static_cast<size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}

}  // namespace codec
