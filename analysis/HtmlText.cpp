/*
 * Makes outside text fit for HTML and paths fit for links, each in one pass over the bytes.
 */
#include "analysis/HtmlText.h"

#include <fmt/format.h>

#include "codec/Utf8Text.h"

namespace analysis {

std::string htmlText(std::string_view text) {
    std::string escaped;
    for (const char c : codec::validUtf8(text)) {
        // Each source character is replaced once, so the & of an inserted entity is not escaped
        // again.
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&#39;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

std::string urlPath(const std::filesystem::path& path) {
    std::string url;
    for (const char c : path.generic_string()) {
        // As unsigned, a byte above 127 formats as two hex digits: é in UTF-8 becomes %C3%A9.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        url += plain ? std::string(1, c) : fmt::format("%{:02X}", byte);
    }
    return url;
}

}  // namespace analysis
