#include "engine/SceneLoader.h"

#include "engine/Scene.h"
#include "engine/World.h"

namespace engine {

SceneLoadResult loadSceneFile(World&, const std::filesystem::path& file) {
    return {nullptr, file.string() + ": scene files cannot be read yet"};
}

SceneLoadResult loadSceneText(World&, std::string_view, const std::string& fileLabel) {
    return {nullptr, fileLabel + ": scene files cannot be read yet"};
}

}  // namespace engine
