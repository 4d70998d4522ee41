#pragma once
// Builds a scene from a JSON scene file.
//
// A bad file (bad JSON, an unknown component type or field, a value of the wrong type, a reference
// to no object, a missing asset) gives one message naming the file, the object path and the field,
// and no scene.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Scene;
class World;

struct SceneLoadResult {
    std::unique_ptr<Scene> scene;  // built and not yet awake; null on failure
    std::string error;             // one line per fault (a scene source may find several), empty on success
};

SceneLoadResult loadSceneFile(World& world, const std::filesystem::path& file);
// The same from text in memory; `fileLabel` names it in messages, assets resolve under the scenes folder.
SceneLoadResult loadSceneText(World& world, std::string_view text, const std::string& fileLabel);

}  // namespace engine
