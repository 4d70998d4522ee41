#include "engine/JsonText.h"

namespace engine {

std::string quote(std::string_view text) {
    // Replacing invalid UTF-8 keeps dump() from throwing on bytes that never came from parsed JSON.
    return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string excerpt(const Json& value) {
    constexpr size_t kMaxLength = 60;
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() <= kMaxLength) return text;
    size_t cut = kMaxLength - 3;
    // Cut between characters, not inside a multi-byte one.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "...";
}

}  // namespace engine
