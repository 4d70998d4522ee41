#include "engine/JsonText.h"

namespace engine {

namespace {

// Cut between characters, not inside a multi-byte one.
size_t characterBoundary(std::string_view text, size_t cut) {
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return cut;
}

}  // namespace

std::string quote(std::string_view text) {
    constexpr size_t kMaxBytes = 80;
    const bool cut = text.size() > kMaxBytes;
    if (cut) text = text.substr(0, characterBoundary(text, kMaxBytes));
    // Replacing invalid UTF-8 keeps dump() from throwing on bytes that never came from parsed JSON.
    const std::string quoted = Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
    return cut ? quoted + "..." : quoted;
}

std::string excerpt(const Json& value) {
    constexpr size_t kMaxLength = 60;
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() <= kMaxLength) return text;
    return text.substr(0, characterBoundary(text, kMaxLength - 3)) + "...";
}

}  // namespace engine
