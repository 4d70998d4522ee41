#include "codec/Sha256.h"

#include <gcrypt.h>

#include <array>
#include <mutex>

namespace codec {

namespace {

// The library asks a program to have it check its version (which initialises it) before anything else.
void initialiseLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { gcry_check_version(nullptr); });
}

}  // namespace

std::string sha256Hex(std::span<const uint8_t> bytes) {
    initialiseLibrary();
    std::array<unsigned char, 32> digest{};
    gcry_md_hash_buffer(GCRY_MD_SHA256, digest.data(), bytes.data(), bytes.size());
    constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * digest.size());
    for (const unsigned char byte : digest) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    return hex;
}

}  // namespace codec
