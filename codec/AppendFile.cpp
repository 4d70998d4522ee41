/*
 * Queues appended bytes in memory and writes them through a descriptor opened with O_APPEND, so a
 * write lands at the file's current end. open() and resume() build the object once the descriptor
 * is ready. append() calls flush() when enough bytes wait, and sync() and the destructor go
 * through flush() too, which does the actual writing. A valid descriptor marks an object that
 * still holds a file; append() and flush() assert it.
 */
#include "codec/AppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <string>
#include <utility>

namespace codec {

Result<AppendFile> AppendFile::open(std::filesystem::path path) {
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666));
    if (!fd) return FileError::fromErrno(path, "cannot open for appending", errno);
    return AppendFile(std::move(path), std::move(fd));
}

Result<AppendFile> AppendFile::resume(std::filesystem::path path, uint64_t keptBytes) {
    // O_NONBLOCK: a named pipe is refused, not waited on.
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd && errno == ELOOP) return FileError{path.string(), "a symbolic link, which is not followed"};
    if (!fd) return FileError::fromErrno(path, "cannot open for appending", errno);
    // The type is checked on the open descriptor, not on the path, so the file examined is the one
    // that is then cut and written.
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return FileError::fromErrno(path, "cannot open for appending", errno);
    if (!S_ISREG(info.st_mode)) return FileError{path.string(), "not a regular file"};
    if (::ftruncate(fd.get(), static_cast<off_t>(keptBytes)) != 0)
        return FileError::fromErrno(path, "cannot cut to " + std::to_string(keptBytes) + " bytes", errno);
    return AppendFile(std::move(path), std::move(fd));
}

AppendFile::AppendFile(std::filesystem::path path, FileDescriptor fd) : path_(std::move(path)), fd_(std::move(fd)) {}

AppendFile::AppendFile(AppendFile&& other) noexcept
    : path_(std::move(other.path_)), fd_(std::move(other.fd_)), waiting_(std::exchange(other.waiting_, {})) {}

AppendFile& AppendFile::operator=(AppendFile&& other) noexcept {
    // The three members change places together, so bytes still waiting for the old file stay with
    // its descriptor and are flushed there when `other` is destroyed.
    std::swap(path_, other.path_);
    std::swap(fd_, other.fd_);
    std::swap(waiting_, other.waiting_);
    return *this;
}

AppendFile::~AppendFile() {
    if (fd_) (void)flush();
}

Status AppendFile::append(std::span<const uint8_t> bytes) {
    assert(fd_ && "codec::AppendFile::append(): the file is moved from");
    waiting_.insert(waiting_.end(), bytes.begin(), bytes.end());
    // After a failed flush the new bytes may still be queued, so the caller must not append them
    // again.
    return waiting_.size() >= kBufferBytes ? flush() : Status();
}

Status AppendFile::flush() {
    assert(fd_ && "codec::AppendFile::flush(): the file is moved from");
    size_t written = 0;
    while (written < waiting_.size()) {
        const ssize_t got = ::write(fd_.get(), waiting_.data() + written, waiting_.size() - written);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error = errno;
            // Drops just the written prefix: with 100 bytes waiting and 60 written, the last 40
            // are next in line for a later flush.
            waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(written));
            return FileError::fromErrno(path_, "cannot write", error);
        }
        written += static_cast<size_t>(got);
    }
    waiting_.clear();
    return {};
}

Status AppendFile::sync() {
    if (Status flushed = flush(); !flushed) return flushed;
    if (::fsync(fd_.get()) != 0) return FileError::fromErrno(path_, "cannot flush to disk", errno);
    return {};
}

}  // namespace codec
