/*
 * Records sound into a new WAV file whose header is brought up to date as the data grows. create
 * claims a free name and writes an empty header, append and resizeData then change the data, and
 * finish writes the last header and closes the descriptor. Samples go in at the file position,
 * while the header is rewritten at offset 0 without moving it. dataBytes_ counts the sample bytes
 * accepted and headerDataBytes_ those the header last reported; an open descriptor marks a file
 * still to be finished.
 */
#include "capture/WavWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <utility>

#include <fmt/format.h>

namespace QuorToolKit {
namespace {

// All of `size` bytes at the end of the file; a short write (a nearly full disk) goes on with the rest.
bool writeAll(int fd, const uint8_t* bytes, size_t size) {
    while (size > 0) {
        const ssize_t got = ::write(fd, bytes, size);
        if (got < 0 && errno == EINTR) continue;
        // A write that takes nothing sets no errno, so one is supplied for the callers, which
        // build their error from it.
        if (got == 0) errno = ENOSPC;
        if (got <= 0) return false;
        bytes += got;
        size -= size_t(got);
    }
    return true;
}

}  // namespace

std::filesystem::path NumberedPath(const std::filesystem::path& path, int number) {
    std::filesystem::path numbered = path;
    numbered.replace_filename(fmt::format("{}_{}{}", path.stem().string(), number, path.extension().string()));
    return numbered;
}

codec::Result<WavWriter> WavWriter::create(const std::filesystem::path& path, int sampleRate, uint64_t maxDataBytes) {
    for (int number = 1; number <= MaxNumber; ++number) {
        std::filesystem::path candidate = number == 1 ? path : NumberedPath(path, number);
        // O_EXCL makes taking a name and creating the file one step, so no other recording can slip in between.
        codec::FileDescriptor fd(::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        // Only a taken name moves on to the next number; another failure, such as a missing
        // directory, would repeat for every name and is reported at once.
        if (!fd && errno == EEXIST) continue;
        if (!fd) return codec::FileError::fromErrno(path, "cannot create", errno);
        const std::array<uint8_t, WavHeaderSize> empty = WavHeader(0, sampleRate);
        // This also leaves the file position just past the header, where the first append writes.
        if (!writeAll(fd.get(), empty.data(), empty.size()))
            return codec::FileError::fromErrno(candidate, "cannot write", errno);
        return WavWriter(std::move(candidate), std::move(fd), sampleRate, maxDataBytes);
    }
    return codec::FileError{path.string(),
                            fmt::format("cannot create: it and its numbered names up to _{} are taken", MaxNumber)};
}

WavWriter::WavWriter(std::filesystem::path path, codec::FileDescriptor fd, int sampleRate, uint64_t maxDataBytes)
    : path_(std::move(path)), fd_(std::move(fd)), sampleRate_(sampleRate), maxDataBytes_(maxDataBytes) {}

WavWriter::WavWriter(WavWriter&& other) noexcept
    : path_(std::move(other.path_)),
      fd_(std::move(other.fd_)),
      sampleRate_(other.sampleRate_),
      maxDataBytes_(other.maxDataBytes_),
      dataBytes_(other.dataBytes_),
      headerDataBytes_(other.headerDataBytes_),
      full_(other.full_),
      bytes_(std::move(other.bytes_)) {}

// Swapping passes this object's open file to `other`, whose destructor finishes it, so assignment
// drops no recording without its final header.
WavWriter& WavWriter::operator=(WavWriter&& other) noexcept {
    std::swap(path_, other.path_);
    std::swap(fd_, other.fd_);
    std::swap(sampleRate_, other.sampleRate_);
    std::swap(maxDataBytes_, other.maxDataBytes_);
    std::swap(dataBytes_, other.dataBytes_);
    std::swap(headerDataBytes_, other.headerDataBytes_);
    std::swap(full_, other.full_);
    std::swap(bytes_, other.bytes_);
    return *this;
}

WavWriter::~WavWriter() {
    if (fd_) (void)finish();
}

codec::Status WavWriter::append(std::span<const float> samples) {
    assert(fd_ && "QuorToolKit::WavWriter::append(): the file is finished");
    const uint64_t blockBytes = samples.size() * 2;
    // full_ stays set after the first refusal, so a later, smaller block is refused too and the
    // sound has no gap in the middle.
    if (full_ || dataBytes_ + blockBytes > maxDataBytes_) {
        full_ = true;
        return codec::FileError{path_.string(), "reached the WAV size limit"};
    }
    ToPcm16Bytes(samples, bytes_);
    if (!writeAll(fd_.get(), bytes_.data(), bytes_.size())) {
        // Saved first, because the ftruncate below may overwrite errno.
        const int error = errno;
        // Back to the last whole block, so that the header's sizes describe what the file holds.
        (void)::ftruncate(fd_.get(), off_t(WavHeaderSize + dataBytes_));
        return codec::FileError::fromErrno(path_, "cannot write", error);
    }
    dataBytes_ += blockBytes;
    // At 48000 Hz this is 192000 bytes. A failed header write leaves headerDataBytes_ as it was,
    // so the next append tries again.
    const uint64_t secondBytes = uint64_t(sampleRate_) * WavBytesPerFrame;
    if (dataBytes_ - headerDataBytes_ >= secondBytes && !writeHeader())
        return codec::FileError::fromErrno(path_, "cannot write the WAV header", errno);
    return {};
}

codec::Status WavWriter::resizeData(uint64_t bytes) {
    assert(fd_ && "QuorToolKit::WavWriter::resizeData(): the file is finished");
    bytes = std::min(bytes, maxDataBytes_);
    // A file lengthened by ftruncate reads as zeros: PCM silence.
    const off_t end = off_t(WavHeaderSize + bytes);
    // ftruncate does not move the file position. Without the seek, the next append would leave a
    // hole after a cut, or overwrite the added silence after a lengthening.
    if (::ftruncate(fd_.get(), end) != 0 || ::lseek(fd_.get(), end, SEEK_SET) != end)
        return codec::FileError::fromErrno(path_, "cannot resize", errno);
    // Set before writeHeader, which takes the size from dataBytes_.
    dataBytes_ = bytes;
    if (!writeHeader()) return codec::FileError::fromErrno(path_, "cannot write the WAV header", errno);
    return {};
}

bool WavWriter::writeHeader() {
    const std::array<uint8_t, WavHeaderSize> header = WavHeader(uint32_t(dataBytes_), sampleRate_);
    if (::pwrite(fd_.get(), header.data(), header.size(), 0) != ssize_t(header.size())) return false;
    headerDataBytes_ = dataBytes_;
    return true;
}

codec::Status WavWriter::finish() {
    assert(fd_ && "QuorToolKit::WavWriter::finish(): the file is finished");
    const bool written = writeHeader();
    // Kept before the descriptor is dropped, since closing may change errno.
    const int error = errno;
    // Released even when the header failed, so the destructor does not finish the file a second
    // time.
    fd_ = {};
    if (!written) return codec::FileError::fromErrno(path_, "cannot write the WAV header", error);
    return {};
}

}  // namespace QuorToolKit
