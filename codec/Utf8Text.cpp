/*
 * Walks text one sequence at a time: whatever the length check accepts is copied whole, and
 * anything else is escaped a single byte at a time before trying again.
 */
#include "codec/Utf8Text.h"

#include <cstdint>

namespace codec {

namespace {

bool continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

size_t utf8SequenceLength(std::string_view text) {
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return 1;
    size_t length = 0;
    uint32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07u;
    } else {
        // A stray continuation byte (80 to BF) or a lead from F8 up.
        return 0;
    }
    if (text.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!continuation(byte)) return 0;
        // Each continuation byte adds six bits: C3 A9 starts at 3 and becomes 0xE9.
        code = code << 6 | (byte & 0x3Fu);
    }
    // Indexed by length, the smallest code that needs that many bytes. C0 AF decodes to 0x2F,
    // below 0x80, and is refused as overlong.
    constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code < kSmallest[length] || surrogate || code > 0x10FFFF ? 0 : length;
}

std::string validUtf8(std::string_view text) {
    constexpr const char* kDigits = "0123456789ABCDEF";
    std::string result;
    result.reserve(text.size());
    while (!text.empty()) {
        const size_t length = utf8SequenceLength(text);
        if (length > 0) {
            result.append(text.substr(0, length));
            text.remove_prefix(length);
            continue;
        }
        const auto byte = static_cast<unsigned char>(text[0]);
        result += "\\x";
        result += kDigits[byte >> 4];
        result += kDigits[byte & 0xF];
        // Dropping just the lead keeps valid text behind a cut sequence: after E2, a following 'A'
        // is still copied as itself.
        text.remove_prefix(1);
    }
    return result;
}

}  // namespace codec
