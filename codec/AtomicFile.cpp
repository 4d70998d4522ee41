#include "codec/AtomicFile.h"

#include "codec/ImageError.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>

namespace codec {
namespace {

// Hidden, and unique within the process by a counter and across processes by the process id; O_EXCL
// refuses a name that is taken anyway. The target's name is cut short so that a target name near the file
// system's 255-byte limit still leaves room for the additions.
std::filesystem::path temporaryNameFor(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    const std::string name = "." + target.filename().string().substr(0, 200) + "." + std::to_string(::getpid()) +
                             "-" + std::to_string(counter++) + ".tmp";
    return target.parent_path() / name;
}

}  // namespace

AtomicFile::AtomicFile(std::filesystem::path target) : target_(std::move(target)) {
    do {
        temporary_ = temporaryNameFor(target_);
        fd_ = FileDescriptor(::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    } while (!fd_ && errno == EEXIST);
    if (!fd_) fail("cannot open for writing");
}

AtomicFile::~AtomicFile() {
    if (committed_) return;
    fd_ = FileDescriptor();
    ::unlink(temporary_.c_str());
}

void AtomicFile::write(std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_.get(), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) fail("cannot write");
        bytes = bytes.subspan(static_cast<size_t>(written));
    }
}

void AtomicFile::commit() {
    // Without the sync, a crash soon after the rename can leave an empty target on some file systems.
    if (::fsync(fd_.get()) != 0) fail("cannot flush to disk");
    if (::close(fd_.release()) != 0) fail("cannot close");
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) fail("cannot move the finished file into place");
    committed_ = true;
}

void AtomicFile::writeAll(const std::filesystem::path& target, std::span<const uint8_t> bytes) {
    AtomicFile file(target);
    file.write(bytes);
    file.commit();
}

void AtomicFile::fail(const char* doing) const {
    const int error = errno;
    throw ImageError(target_.string(), std::string(doing) + ": " + std::generic_category().message(error));
}

}  // namespace codec
