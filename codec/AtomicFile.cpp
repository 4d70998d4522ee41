/*
 * Builds a file's new content under a temporary name, then swaps it into place with one rename.
 * create() opens the temporary file, write() may be called repeatedly, and commit() ends the
 * sequence by syncing, closing and renaming, in that order. The destructor relies on committed_
 * and temporary_ to decide whether a file is left to remove. Errors name the target, since callers
 * do not know the temporary name.
 */
#include "codec/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cassert>
#include <cerrno>
#include <string>
#include <utility>

namespace codec {
namespace {

// Hidden, and unique within the process by a counter and across processes by the process id; O_EXCL
// refuses a name that is taken anyway. The target's name is cut short so that a target name near the file
// system's 255-byte limit still leaves room for the additions.
std::filesystem::path temporaryNameFor(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    const std::string name = "." + target.filename().string().substr(0, 200) + "." + std::to_string(::getpid()) + "-" +
                             std::to_string(counter++) + ".tmp";
    // It has to be in the target's own directory, because rename() cannot move a file between file
    // systems.
    return target.parent_path() / name;
}

bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

bool AtomicFile::isTemporaryName(std::string_view fileName) {
    constexpr std::string_view kEnd = ".tmp";
    if (fileName.size() < 2 || fileName[0] != '.' || !fileName.ends_with(kEnd)) return false;
    // For ".a.png.123-4.tmp" this leaves "a.png.123-4". For a bare ".tmp" the length wraps round
    // to the largest size_t, so "tmp" is left, which has no dot and is rejected next.
    fileName = fileName.substr(1, fileName.size() - 1 - kEnd.size());
    // The last dot is the one that counts, as the target's name may contain dots itself; a dot at
    // position 0 would mean that name is empty.
    const size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return false;
    const std::string_view numbers = fileName.substr(dot + 1);
    const size_t dash = numbers.find('-');
    return dash != std::string_view::npos && allDigits(numbers.substr(0, dash)) && allDigits(numbers.substr(dash + 1));
}

Result<AtomicFile> AtomicFile::create(std::filesystem::path target) {
    std::filesystem::path temporary;
    FileDescriptor fd;
    // A taken name, perhaps left by an earlier process with the same id, is passed over: each
    // round draws a new counter value.
    do {
        temporary = temporaryNameFor(target);
        fd = FileDescriptor(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    } while (!fd && errno == EEXIST);
    if (!fd) return FileError::fromErrno(target, "cannot open for writing", errno);
    return AtomicFile(std::move(target), std::move(temporary), std::move(fd));
}

AtomicFile::AtomicFile(std::filesystem::path target, std::filesystem::path temporary, FileDescriptor fd)
    : target_(std::move(target)), temporary_(std::move(temporary)), fd_(std::move(fd)) {}

// Emptying the source's temporary_ makes its destructor return early instead of deleting the file
// that now belongs to this object.
AtomicFile::AtomicFile(AtomicFile&& other) noexcept
    : target_(std::move(other.target_)),
      temporary_(std::exchange(other.temporary_, {})),
      fd_(std::move(other.fd_)),
      committed_(other.committed_) {}

AtomicFile& AtomicFile::operator=(AtomicFile&& other) noexcept {
    std::swap(target_, other.target_);
    std::swap(temporary_, other.temporary_);
    std::swap(fd_, other.fd_);
    std::swap(committed_, other.committed_);
    return *this;
}

AtomicFile::~AtomicFile() {
    // A commit() that failed at any step leaves committed_ false, so the temporary file is removed
    // then too.
    if (committed_ || temporary_.empty()) return;
    fd_ = FileDescriptor();
    ::unlink(temporary_.c_str());
}

Status AtomicFile::write(std::span<const uint8_t> bytes) {
    assert(fd_ && "codec::AtomicFile::write(): the file is committed or moved from");
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_.get(), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return failure("cannot write");
        // A short write is no error; the loop goes on with the bytes left over.
        bytes = bytes.subspan(static_cast<size_t>(written));
    }
    return {};
}

Status AtomicFile::commit() {
    assert(fd_ && "codec::AtomicFile::commit(): the file is committed or moved from");
    // Without the sync, a crash soon after the rename can leave an empty target on some file systems.
    if (::fsync(fd_.get()) != 0) return failure("cannot flush to disk");
    // release() gives up ownership first, so the descriptor is not closed a second time by the
    // destructor, even when close() reports an error.
    if (::close(fd_.release()) != 0) return failure("cannot close");
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) return failure("cannot move the finished file into place");
    committed_ = true;
    return {};
}

Status AtomicFile::writeAll(const std::filesystem::path& target, std::span<const uint8_t> bytes) {
    Result<AtomicFile> file = create(target);
    if (!file) return file.error();
    // Returning early destroys `file` uncommitted, which removes the temporary file and leaves the
    // target as it was.
    if (Status written = file.value().write(bytes); !written) return written;
    return file.value().commit();
}

Status AtomicFile::writeText(const std::filesystem::path& target, std::string_view text) {
    return writeAll(target, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// Reads errno as it stands, so it must be called right after the failing call, before anything
// else can change it.
FileError AtomicFile::failure(const char* doing) const { return FileError::fromErrno(target_, doing, errno); }

}  // namespace codec
