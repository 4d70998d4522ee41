#pragma once
// Reading the JSON of scene and template files, with messages that name the file and the place.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/FieldTraits.h"

namespace engine::detail {

// A regular file of at most kMaxSceneFileBytes; SceneError saying why it cannot be read.
std::string readSceneFile(const std::filesystem::path& file);
Json parseSceneJson(std::string_view text, const std::string& file);  // throws SceneError

}  // namespace engine::detail
