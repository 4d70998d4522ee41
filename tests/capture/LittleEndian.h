#pragma once
// Reading the little-endian numbers of a WAV header back in the tests.

#include <cstddef>
#include <cstdint>
#include <string>

inline uint32_t read32(const uint8_t* at) { return at[0] | at[1] << 8 | at[2] << 16 | uint32_t(at[3]) << 24; }

inline uint32_t read32(const std::string& bytes, size_t at) {
    return read32(reinterpret_cast<const uint8_t*>(bytes.data() + at));
}
