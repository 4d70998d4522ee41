#pragma once
// The sound track's file format: a RIFF WAVE file of 16-bit PCM, two channels, with the canonical 44-byte
// header, all numbers little-endian:
//   0 "RIFF"   4 chunk size = file length - 8   8 "WAVE"
//   12 "fmt "  16 16   20 1 (PCM)   22 2 channels   24 sample rate   28 byte rate = rate x 4
//   32 block align 4   34 16 bits per sample
//   36 "data"  40 data size = file length - 44   44 the samples, interleaved as the mix delivers them
// Both size fields are 32 bits, which bounds a file to 4 GiB: MaxDataBytes is the most data a valid file holds.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace QuorToolKit {

inline constexpr int WavHeaderSize = 44;                  // bytes before the samples
inline constexpr int WavChannels = 2;                     // whatever the channel count of the recorded blocks
inline constexpr int WavBytesPerFrame = WavChannels * 2;  // the block align
inline constexpr uint64_t WavMaxDataBytes = 0xFFFFFFFFull - 36 - 3;  // whole frames, the chunk size within 32 bits

std::array<uint8_t, WavHeaderSize> WavHeader(uint32_t dataBytes,
                                             int sampleRate);  // the header of a file of this much data
int16_t ToPcm16(float sample);  // s x 32767 truncated toward zero; beyond +-1 it stays +-32767, NaN is 0
// The samples as 16-bit little-endian PCM, in order, into `bytes` (resized to 2 bytes a sample).
void ToPcm16Bytes(std::span<const float> samples, std::vector<uint8_t>& bytes);

}  // namespace QuorToolKit
