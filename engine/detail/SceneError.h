#pragma once
// The first fault found while loading a scene file, already worded as the loader's one-line message:
// "<file>: <object path>: <TypeName>.<field>: <what>", with the parts that do not apply left out.

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/FieldTraits.h"
#include "engine/JsonText.h"

namespace engine::detail {

using engine::excerpt;
using engine::quote;

struct SceneError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(std::string_view file, std::string_view where, std::string_view what);  // throws SceneError

}  // namespace engine::detail
