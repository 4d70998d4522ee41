#pragma once
// Text as Unicode code points, the form in which pens measure and draw it and text is laid out.

#include <string>
#include <string_view>

namespace engine::render {

std::u32string decodeUtf8(std::string_view text);  // a malformed byte becomes '?'

}  // namespace engine::render
