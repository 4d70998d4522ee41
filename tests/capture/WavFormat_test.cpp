// The sound track's format: the header of a finished file, field by field, and the samples' conversion to
// 16-bit PCM, clamped at full scale.

#include "capture/WavFormat.h"
#include "tests/capture/LittleEndian.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace QuorToolKit {
namespace {

// Low byte first. The bytes widen to int before the shift, so nothing is lost from at[1], and
// reading byte by byte needs no alignment.
uint16_t read16(const uint8_t* at) { return uint16_t(at[0] | at[1] << 8); }

TEST(WavFormat, OneSecondOfStereoAt44100HzHasTheCanonicalHeader) {
    const uint32_t oneSecond = 44100 * 2 * 2;  // 88200 samples of 2 bytes
    const auto header = WavHeader(oneSecond, 44100);
    const uint8_t* h = header.data();
    EXPECT_EQ(std::memcmp(h, "RIFF", 4), 0);
    EXPECT_EQ(read32(h + 4), 176436u) << "chunk size: file length - 8";
    EXPECT_EQ(std::memcmp(h + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(read32(h + 16), 16u);
    EXPECT_EQ(read16(h + 20), 1u) << "PCM";
    EXPECT_EQ(read16(h + 22), 2u) << "channels";
    EXPECT_EQ(read32(h + 24), 44100u);
    EXPECT_EQ(read32(h + 28), 176400u) << "byte rate";
    EXPECT_EQ(read16(h + 32), 4u) << "block align";
    EXPECT_EQ(read16(h + 34), 16u) << "bits per sample";
    EXPECT_EQ(std::memcmp(h + 36, "data", 4), 0);
    EXPECT_EQ(read32(h + 40), 176400u) << "data size: file length - 44";
}

TEST(WavFormat, TheLargestDataKeepsTheChunkSizeWithin32BitsInWholeFrames) {
    EXPECT_EQ(WavMaxDataBytes % 4, 0u);
    const auto header = WavHeader(uint32_t(WavMaxDataBytes), 44100);
    EXPECT_EQ(uint64_t(read32(header.data() + 4)), WavMaxDataBytes + 36);
    // One more frame of 4 bytes would pass 32 bits. With the two checks above this leaves a single
    // value, 4294967256: plus 36 it is 4294967292, the last multiple of 4 a uint32_t holds.
    EXPECT_GT(WavMaxDataBytes + 4 + 36, uint64_t(std::numeric_limits<uint32_t>::max()));
}

TEST(WavFormat, SamplesAreScaledTruncatedTowardZeroAndClampedAtFullScale) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* name;
        float sample;
        // The scale is 32767 both ways, so -32768 is not expected even beyond full scale, and the
        // fraction is dropped: 0.5 * 32767 = 16383.5 becomes 16383 and its negative -16383, not
        // -16384.
        int16_t pcm;
    } cases[] = {
        {"half", 0.5f, 16383},
        {"minus half", -0.5f, -16383},
        {"full scale", 1.0f, 32767},
        {"minus full scale", -1.0f, -32767},
        {"silence", 0.0f, 0},
        {"below one step rounds to zero", 0.99f / 32767.0f, 0},
        {"below minus one step rounds to zero", -0.99f / 32767.0f, 0},
        {"beyond full scale clamps, not wraps", 1.5f, 32767},
        {"beyond minus full scale clamps", -1.5f, -32767},
        {"far beyond", 1e9f, 32767},
        {"infinity", inf, 32767},
        {"minus infinity", -inf, -32767},
        {"not a number is silence", std::nanf(""), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToPcm16(c.sample), c.pcm);
    }
}

TEST(WavFormat, ABlockBecomesLittleEndianSamplesInOrder) {
    // A longer buffer filled with other bytes shows that the call sets the size itself and leaves
    // nothing of the old content.
    std::vector<uint8_t> bytes(99, 0xAA);
    ToPcm16Bytes(std::vector<float>{0.5f, -0.5f, 1.0f, -1.0f}, bytes);
    // 16383 is 0x3FFF, stored as FF 3F; -16383 is 0xC001 in two's complement, stored as 01 C0.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0xFF, 0x3F, 0x01, 0xC0, 0xFF, 0x7F, 0x01, 0x80}));
}

}  // namespace
}  // namespace QuorToolKit
