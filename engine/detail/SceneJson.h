#pragma once
// Reading the JSON of scene and template files, with messages that name the file and the place.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/FieldTraits.h"

namespace engine::detail {

std::optional<std::string> readTextFile(const std::filesystem::path& file);  // null when it cannot be read
Json parseSceneJson(std::string_view text, const std::string& file);         // throws SceneError

}  // namespace engine::detail
