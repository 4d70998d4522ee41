/*
 * Turns UTF-8 bytes into code points in one pass, reading each sequence's length from its lead
 * byte.
 */
#include "engine/paint/CodePoints.h"

namespace engine::render {

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        bool valid = length > 0 && i + static_cast<size_t>(length) <= text.size();
        // The lead byte gives its low bits and each following byte six more: E2 82 AC gives 2,
        // then 0x82, then 0x20AC, the euro sign.
        char32_t code = length == 1   ? lead
                        : length == 2 ? (lead & 0x1Fu)
                        : length == 3 ? (lead & 0x0Fu)
                                      : (lead & 0x07u);
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            valid = (next >> 6) == 0x2;
            code = (code << 6) | (next & 0x3Fu);
        }
        out.push_back(valid ? code : U'?');
        i += valid ? static_cast<size_t>(length) : 1;
    }
    return out;
}

}  // namespace engine::render
