#include "engine/SceneManager.h"

#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "engine/World.h"

namespace engine {
namespace {

// A load that fails on several faults (the rows of a scene source) reports each on a line of its own.
void logLoadError(World& world, const std::string& error) {
    size_t start = 0;
    for (size_t end = error.find('\n'); end != std::string::npos; start = end + 1, end = error.find('\n', start))
        world.log().error(error.substr(start, end - start));
    world.log().error(error.substr(start));
}

}  // namespace

const std::string& SceneLoad::error() const {
    static const std::string none;
    return state_ ? state_->error : none;
}

std::filesystem::path SceneManager::resolve(std::string_view nameOrPath) const {
    return resolveIn(directory_, nameOrPath);
}

std::filesystem::path SceneManager::resolveIn(const std::filesystem::path& directory, std::string_view nameOrPath) {
    std::filesystem::path given(nameOrPath);
    if (given.has_parent_path() || given.extension() == ".json") return given;
    return directory / (std::string(nameOrPath) + ".json");
}

bool SceneManager::loadScene(std::string_view nameOrPath) {
    SceneLoadResult result = loadSceneFile(world_, resolve(nameOrPath));
    if (!result.scene) {
        logLoadError(world_, result.error);
        return false;
    }
    world_.replaceScene(std::move(result.scene));
    return true;
}

SceneLoad SceneManager::loadSceneAsync(std::string_view nameOrPath) {
    // A later request in the same frame wins; the earlier one ends unsucceeded.
    if (pending_) {
        pending_->state_->done = true;
        pending_->state_->error = "superseded by a later scene load";
    }
    SceneLoad load;
    load.state_ = std::make_shared<SceneLoad::State>();
    load.state_->name = std::string(nameOrPath);
    pending_ = load;
    return load;
}

void SceneManager::finishPendingLoad() {
    if (!pending_) return;
    SceneLoad load = *std::exchange(pending_, std::nullopt);
    SceneLoadResult result = loadSceneFile(world_, resolve(load.state_->name));
    load.state_->done = true;
    if (!result.scene) {
        load.state_->error = result.error;
        logLoadError(world_, result.error);
        return;
    }
    load.state_->succeeded = true;
    world_.replaceScene(std::move(result.scene));
}

}  // namespace engine
