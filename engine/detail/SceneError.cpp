#include "engine/detail/SceneError.h"

namespace engine::detail {

void fail(std::string_view file, std::string_view where, std::string_view what) {
    std::string message(file);
    for (std::string_view part : {where, what}) {
        if (part.empty()) continue;
        if (!message.empty()) message += ": ";
        message += part;
    }
    throw SceneError(message);
}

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

}  // namespace engine::detail
