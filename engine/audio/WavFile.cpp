/*
 * Turns the bytes of a WAV file into an AudioClip of float samples, or into a message saying why
 * it was refused. loadWav() reads the file and hands its bytes to readWav(), which walks the
 * chunks in file order, keeps what readFormat() takes from the format chunk, and returns what
 * decode() makes of the first data chunk. The little-endian reads in Bytes check no range, so
 * sizes must be compared before reading. A refusal carries a null clip.
 */
#include "engine/audio/WavFile.h"

#include <bit>
#include <cstring>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "engine/audio/AudioLogTexts.h"
#include "util/FileBytes.h"

namespace engine::audio {
namespace {

constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;
constexpr uint16_t kExtensible = 0xFFFE;
constexpr uint32_t kMaxSampleRate = 384000;

struct Format {
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t bits = 0;
};

// Holds views only: both the bytes and the label string must outlive it.
class Bytes {
public:
    Bytes(std::span<const uint8_t> bytes, const std::string& label) : bytes_(bytes), label_(label) {}

    size_t size() const { return bytes_.size(); }
    // Low byte first: the bytes 0x34 0x12 give 0x1234.
    uint16_t u16(size_t at) const { return static_cast<uint16_t>(bytes_[at] | bytes_[at + 1] << 8); }
    // The upper half is widened to unsigned before the shift; left as uint16_t it would promote to
    // int, and its top bit would land in the sign.
    uint32_t u32(size_t at) const { return u16(at) | static_cast<uint32_t>(u16(at + 2)) << 16; }
    bool hasTag(size_t at, const char* tag) const { return std::memcmp(&bytes_[at], tag, 4) == 0; }
    std::string tag(size_t at) const {  // printable, so that the message stays one plain line
        std::string text(reinterpret_cast<const char*>(&bytes_[at]), 4);
        for (char& c : text)
            if (c < 0x20 || c > 0x7e) c = '?';
        return text;
    }

    template <class... Args>
    WavLoadResult fail(fmt::format_string<const std::string&, Args...> text, Args&&... args) const {
        return {nullptr, fmt::format(text, label_, std::forward<Args>(args)...)};
    }

private:
    std::span<const uint8_t> bytes_;
    const std::string& label_;
};

std::string describeEncoding(const Format& format) {
    if (format.tag == kPcm) return fmt::format("{}-bit PCM", format.bits);
    if (format.tag == kFloat) return fmt::format("{}-bit float", format.bits);
    return fmt::format("tag {}", format.tag);
}

// The fmt chunk, or the message that refuses it.
std::optional<WavLoadResult> readFormat(const Bytes& in, size_t at, uint32_t size, Format& format) {
    // 16 bytes cover the fields read unconditionally below, the last being the bit depth at
    // offsets 14 and 15.
    if (size < 16) return in.fail(log_texts::kWavShortFormat, size);
    format.tag = in.u16(at);
    format.channels = in.u16(at + 2);
    format.sampleRate = in.u32(at + 4);
    format.bits = in.u16(at + 14);
    // An extensible header carries the real format tag at the start of its sub-format GUID.
    if (format.tag == kExtensible && size >= 40) format.tag = in.u16(at + 24);
    // Judged on the tag taken from the sub-format, if there was one. An extensible header under 40
    // bytes keeps 0xFFFE and is refused as tag 65534.
    const bool supported = (format.tag == kPcm && format.bits == 16) || (format.tag == kFloat && format.bits == 32);
    if (!supported) return in.fail(log_texts::kWavUnsupportedEncoding, describeEncoding(format));
    if (format.channels != 1 && format.channels != 2)
        return in.fail(log_texts::kWavUnsupportedChannels, format.channels);
    if (format.sampleRate == 0 || format.sampleRate > kMaxSampleRate)
        return in.fail(log_texts::kWavBadRate, format.sampleRate);
    return std::nullopt;
}

WavLoadResult decode(const Bytes& in, size_t at, uint32_t size, const Format& format) {
    const size_t sampleBytes = format.bits / 8u;
    // readFormat() passes only 16 or 32 bits and one or two channels, so this is 2, 4 or 8 and the
    // remainder below never divides by zero. 10 bytes of 16-bit stereo leave 2 after two frames of
    // 4 and are refused.
    const size_t frameBytes = sampleBytes * format.channels;
    if (size % frameBytes != 0) return in.fail(log_texts::kWavPartialFrame, size, frameBytes);
    std::vector<float> samples(size / sampleBytes);
    for (size_t i = 0; i < samples.size(); ++i) {
        const size_t offset = at + i * sampleBytes;
        // PCM lands in [-1, 1): -32768 gives -1 and 16384 gives 0.5. Float samples are taken bit
        // for bit, with no clamping.
        samples[i] =
            format.tag == kPcm ? static_cast<int16_t>(in.u16(offset)) / 32768.0f : std::bit_cast<float>(in.u32(offset));
    }
    return {std::make_shared<const AudioClip>(std::move(samples), format.channels, static_cast<int>(format.sampleRate)),
            {}};
}

}  // namespace

WavLoadResult readWav(std::span<const uint8_t> bytes, const std::string& fileLabel) {
    const Bytes in(bytes, fileLabel);
    if (in.size() < 12 || !in.hasTag(0, "RIFF") || !in.hasTag(8, "WAVE")) return in.fail(log_texts::kWavNotRiff);
    std::optional<Format> format;
    // The RIFF size field is often wrong in the wild; the chunks are walked against the real length.
    for (size_t at = 12; at + 8 <= in.size();) {
        const uint32_t size = in.u32(at + 4);
        const size_t body = at + 8;
        const size_t remain = in.size() - body;
        // Past this check the whole body lies within the bytes, which readFormat() and decode()
        // rely on.
        if (size > remain) return in.fail(log_texts::kWavTruncated, in.tag(at), size, remain);
        if (in.hasTag(at, "fmt ")) {
            format.emplace();
            if (auto refused = readFormat(in, body, size, *format)) return std::move(*refused);
        } else if (in.hasTag(at, "data")) {
            // Samples mean nothing without their format, so the format chunk has to come before
            // the data chunk.
            if (!format) return in.fail(log_texts::kWavNoFormat);
            return decode(in, body, size, *format);
        }
        // A body of 5 bytes moves on by 6. If the file ends without the padding byte, this lands
        // one past the end and the loop condition stops the walk.
        at = body + size + (size & 1u);  // chunks are padded to an even length
    }
    return in.fail(log_texts::kWavNoData);
}

WavLoadResult loadWav(const std::filesystem::path& file) {
    const util::FileBytes read = util::readFileBytes(file, kMaxWavFileBytes);
    if (!read.failure.empty()) return {nullptr, fmt::format(log_texts::kWavUnreadable, file.string(), read.failure)};
    return readWav(read.bytes, file.string());
}

}  // namespace engine::audio
