#pragma once
// A WAV file being recorded (WavFormat.h). Creating it never replaces a file: when the path is taken, the
// file is made at the first free one of name_2.ext, name_3.ext, ... (the number before the extension). The
// file starts as a valid empty WAV; each block of samples is converted and added in one write, and the header is
// rewritten from the data written whenever a second of sound or more has come since it was last written, so a
// process killed mid-way leaves a file that readers open, losing at most the last second. finish() writes the
// header once more and closes the file; dropping a file that is not finished finishes it. A block that would take
// the data past the size limit (4 GiB, or less when given) is refused whole: the file stays valid and full()
// tells why.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "capture/WavFormat.h"
#include "codec/FileDescriptor.h"
#include "codec/Result.h"

namespace QuorToolKit {

class WavWriter {
public:
    static constexpr int MaxNumber = 9999;  // the last numbered name tried

    // The new file at `path` or its first free numbered name; a failure names `path` and the OS's reason.
    static codec::Result<WavWriter> create(const std::filesystem::path& path, int sampleRate,
                                           uint64_t maxDataBytes = WavMaxDataBytes);
    WavWriter(WavWriter&& other) noexcept;
    WavWriter& operator=(WavWriter&& other) noexcept;  // `other` is left with, and finishes, what this held
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;
    ~WavWriter();  // finishes, unreported

    codec::Status append(std::span<const float> samples);  // as 16-bit PCM, in one write; refused past the limit
    codec::Status finish();                                // the header, then the file closes; once
    // The data cut to `bytes`, or lengthened with silence to it (within the size limit), the header rewritten.
    codec::Status resizeData(uint64_t bytes);
    bool full() const { return full_; }                          // a block was refused at the size limit
    uint64_t dataBytes() const { return dataBytes_; }            // sample bytes in the file
    const std::filesystem::path& path() const { return path_; }  // the file made

private:
    WavWriter(std::filesystem::path path, codec::FileDescriptor fd, int sampleRate, uint64_t maxDataBytes);
    bool writeHeader();  // the header of the data written so far, in place; false with errno on a failure

    std::filesystem::path path_;
    codec::FileDescriptor fd_;  // none once finished
    int sampleRate_ = 0;
    uint64_t maxDataBytes_ = 0;
    uint64_t dataBytes_ = 0;
    uint64_t headerDataBytes_ = 0;  // the data size the header in the file says
    bool full_ = false;
    std::vector<uint8_t> bytes_;  // the block being written, kept to spare an allocation per block
};

std::filesystem::path NumberedPath(const std::filesystem::path& path, int number);  // name_<number>.ext

}  // namespace QuorToolKit
