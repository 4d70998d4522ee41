#pragma once
// Text and links for a page of our own: names from outside (participant labels, product names, paths) are
// made valid UTF-8 (codec/Utf8Text.h) and escaped, so no label can open a tag or an attribute.

#include <filesystem>
#include <string>
#include <string_view>

namespace analysis {

std::string htmlText(std::string_view text);  // escaped for an element's content or a quoted attribute
// A relative path as a link: each byte but A-Z a-z 0-9 - . _ ~ / percent-encoded.
std::string urlPath(const std::filesystem::path& path);

}  // namespace analysis
