#pragma once
// The SHA-256 digest (FIPS 180-4) of a run of bytes, for records that name the exact file a visit used.
// libgcrypt computes it (with the processor's SHA instructions where it has them).

#include <cstdint>
#include <span>
#include <string>

namespace codec {

std::string sha256Hex(std::span<const uint8_t> bytes);  // 64 lower-case hex digits

}  // namespace codec
