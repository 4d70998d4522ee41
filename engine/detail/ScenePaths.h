#pragma once
// How a scene file names other things: objects by path, and files under the scenes folder.
//
// An object path is absolute from a root ("Cart/Dest") or, starting with "." or "..", relative to
// the object that holds the reference ("." itself, "./Label", "../Sibling", "../../Shelf/Milk").

#include <filesystem>
#include <string_view>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace engine::detail {

// A name that works as one step of an object path and keeps messages on one line: not empty, not
// "." or "..", without "/" or control characters.
bool isObjectName(std::string_view name);
SceneObject* findObject(const Scene& scene, SceneObject& from, std::string_view path);  // null when absent
// The file a relative path names under `directory`; throws FieldError when the path is absolute,
// leaves the folder, or names no file.
std::filesystem::path resolveSceneFile(const std::filesystem::path& directory, std::string_view path);

}  // namespace engine::detail
