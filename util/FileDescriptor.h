#pragma once
// Move-only owner of a POSIX file descriptor; closes it when dropped.

#include <unistd.h>

#include <utility>

namespace util {

class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}  // takes ownership; -1 means none
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }

    int get() const { return fd_; }                      // the descriptor, or -1
    explicit operator bool() const { return fd_ >= 0; }  // whether it holds one
    int release() { return std::exchange(fd_, -1); }     // gives up ownership without closing

private:
    int fd_ = -1;
};

}  // namespace util
