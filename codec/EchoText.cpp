#include "codec/EchoText.h"

#include "codec/Utf8Text.h"

namespace codec {
namespace {

std::string hexByte(unsigned char byte) {
    constexpr const char* kDigits = "0123456789ABCDEF";
    return {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 0xF]};
}

// The first character of text as shown, and how many bytes of text it stands for.
std::string shownCharacter(std::string_view text, size_t& used) {
    used = utf8SequenceLength(text);
    const auto lead = static_cast<unsigned char>(text[0]);
    if (used == 0) {
        used = 1;
        return hexByte(lead);
    }
    if (lead == '\t') return "\\t";
    if (lead < 0x20 || lead == 0x7F) return hexByte(lead);
    // C1 controls are U+0080 to U+009F, two bytes starting 0xC2 0x80..0x9F; shown by their code.
    const auto second = used == 2 ? static_cast<unsigned char>(text[1]) : 0;
    if (lead == 0xC2 && second < 0xA0) return hexByte(second);
    return std::string(text.substr(0, used));
}

}  // namespace

std::string echo(std::string_view value) { return echo(value, kEchoLimit); }

std::string echo(std::string_view value, size_t limit) {
    std::string shown;
    for (std::string_view rest = value; !rest.empty();) {
        size_t used = 0;
        const std::string character = shownCharacter(rest, used);
        if (shown.size() + character.size() > limit)
            return shown + "\u2026 (" + std::to_string(value.size()) + " bytes)";
        shown += character;
        rest.remove_prefix(used);
    }
    return shown;
}

}  // namespace codec
