#pragma once
// JSON text for one-line messages: values quoted and cut short so that a message never spans lines.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;

// As a JSON string literal, so the message stays on one line and control characters reach no terminal;
// text beyond 80 bytes is cut, the literal followed by "...".
std::string quote(std::string_view text);
std::string excerpt(const Json& value);  // the value as JSON, cut short when long

}  // namespace engine
