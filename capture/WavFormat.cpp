/*
 * Builds the WAV header and turns float samples into the 16-bit data that follows it. Numbers go
 * out byte by byte through put16 and put32, so the file is little-endian whatever the host's byte
 * order.
 */
#include "capture/WavFormat.h"

#include <cmath>
#include <cstring>

namespace QuorToolKit {
namespace {

constexpr float FullScale = 32767.0f;

void put16(uint8_t* at, uint32_t value) {
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
}

void put32(uint8_t* at, uint32_t value) {
    put16(at, value & 0xFFFFu);
    put16(at + 2, value >> 16);
}

}  // namespace

std::array<uint8_t, WavHeaderSize> WavHeader(uint32_t dataBytes, int sampleRate) {
    std::array<uint8_t, WavHeaderSize> header{};
    uint8_t* h = header.data();
    std::memcpy(h, "RIFF", 4);
    // The chunk size leaves out its own 8 leading bytes: 192000 data bytes give 192036.
    put32(h + 4, dataBytes + WavHeaderSize - 8);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    put32(h + 16, 16);
    put16(h + 20, 1);
    put16(h + 22, WavChannels);
    put32(h + 24, uint32_t(sampleRate));
    put32(h + 28, uint32_t(sampleRate * WavBytesPerFrame));
    put16(h + 32, WavBytesPerFrame);
    put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    put32(h + 40, dataBytes);
    return header;
}

int16_t ToPcm16(float sample) {
    const float scaled = sample * FullScale;
    // Clamped rather than wrapped: a mix that clips must not turn into a full-scale click of the other sign.
    if (!(scaled > -FullScale)) return std::isnan(scaled) ? int16_t(0) : int16_t(-32767);
    if (scaled >= FullScale) return int16_t(32767);
    // The cast drops the fraction, so 0.5 becomes 16383 and -0.5 becomes -16383; the tests above
    // keep the value within int16_t.
    return int16_t(scaled);
}

void ToPcm16Bytes(std::span<const float> samples, std::vector<uint8_t>& bytes) {
    bytes.resize(samples.size() * 2);
    uint8_t* at = bytes.data();
    for (const float sample : samples) {
        put16(at, uint16_t(ToPcm16(sample)));
        at += 2;
    }
}

}  // namespace QuorToolKit
