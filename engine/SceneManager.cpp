/*
 * Turns scene names into files, loads them and swaps the result into the world, at once or later.
 * loadScene and finishPendingLoad both go through loadFile, and call replaceScene only when a
 * scene came back, so a failed load leaves the running one in place. loadSceneAsync loads nothing
 * itself: it records a single request in pending_, and the handle it returns shares its state with
 * that request, which is how the caller learns the outcome once finishPendingLoad has run.
 */
#include "engine/SceneManager.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "engine/JsonText.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "engine/World.h"
#include "util/ClosestName.h"

namespace engine {
namespace {

constexpr size_t kMostScenesListed = 30;  // a folder of generated scenes lists this many, then counts the rest

// The names of the scene files in a folder, in byte order; none when it cannot be read.
std::optional<std::vector<std::string>> sceneNames(const std::filesystem::path& directory) {
    std::error_code error;
    std::filesystem::directory_iterator entries(directory, error);
    // No value means an unreadable folder and an empty list means one without scenes; unknownScene
    // words the two differently.
    if (error) return std::nullopt;
    std::vector<std::string> names;
    for (const std::filesystem::directory_entry& entry : entries)
        if (entry.path().extension() == ".json" && entry.is_regular_file(error)) names.push_back(entry.path().stem());
    std::sort(names.begin(), names.end());
    return names;
}

// Why a scene name names no file: the scenes there are, and the one it was most likely meant to be.
std::string unknownScene(const std::filesystem::path& file, const std::filesystem::path& directory,
                         std::string_view name) {
    const std::optional<std::vector<std::string>> names = sceneNames(directory);
    const std::string head = fmt::format("{}: there is no scene {}", file.string(), quote(name));
    if (!names) return fmt::format("{}: the scenes folder {} cannot be read", head, directory.string());
    if (names->empty()) return fmt::format("{}: the folder {} holds no scene files", head, directory.string());
    // The search covers all the names, so the suggestion may be one that the shortened list leaves
    // out.
    const std::optional<std::string> closest = util::closestName(name, *names);
    // With 42 scenes, 30 are joined and the list ends in "and 12 more".
    const size_t listed = std::min(names->size(), kMostScenesListed);
    std::string list = fmt::format("{}", fmt::join(names->begin(), names->begin() + static_cast<long>(listed), ", "));
    if (listed < names->size()) list += fmt::format(" and {} more", names->size() - listed);
    return fmt::format("{}{}; the folder {} holds {}", head,
                       closest ? fmt::format(" (did you mean {}?)", quote(*closest)) : "", directory.string(), list);
}

// A load that fails on several faults (the rows of a scene source) reports each on a line of its own.
void logLoadError(World& world, const std::string& error) {
    // The loop logs each part that ends in a newline and the call after it logs the rest: "a\nb"
    // gives "a", then "b" from start 2. A message without a newline skips the loop and is logged
    // whole.
    size_t start = 0;
    for (size_t end = error.find('\n'); end != std::string::npos; start = end + 1, end = error.find('\n', start))
        world.log().error(error.substr(start, end - start));
    world.log().error(error.substr(start));
}

}  // namespace

const std::string& SceneLoad::error() const {
    // The function returns a reference, so a handle without state needs an empty string that
    // outlives the call.
    static const std::string none;
    return state_ ? state_->error : none;
}

std::vector<std::filesystem::path> SceneManager::assetRoots() const {
    std::vector<std::filesystem::path> roots{directory_};
    roots.insert(roots.end(), assetRoots_.begin(), assetRoots_.end());
    return roots;
}

std::filesystem::path SceneManager::resolve(std::string_view nameOrPath) const {
    return resolveIn(directory_, nameOrPath);
}

std::filesystem::path SceneManager::resolveIn(const std::filesystem::path& directory, std::string_view nameOrPath) {
    std::filesystem::path given(nameOrPath);
    // "MainMenu.json" comes back unchanged, so it is not looked up in the folder, and "levels/One"
    // gets no extension added. The suffix below is appended as text, which keeps dots in a name:
    // "v1.2" becomes "v1.2.json".
    if (given.has_parent_path() || given.extension() == ".json") return given;
    return directory / (std::string(nameOrPath) + ".json");
}

std::optional<std::string> SceneManager::missingScene(const std::filesystem::path& directory,
                                                      std::string_view nameOrPath) {
    const std::filesystem::path file = resolveIn(directory, nameOrPath);
    std::error_code error;
    // An unchanged name was given as a path, so it is left to the loader to open. The same goes
    // for a file whose existence cannot be determined; error is tested after exists() because that
    // call sets it.
    if (file == std::filesystem::path(nameOrPath) || std::filesystem::exists(file, error) || error) return std::nullopt;
    return unknownScene(file, directory, nameOrPath);
}

SceneLoadResult SceneManager::loadFile(std::string_view nameOrPath) {
    if (std::optional<std::string> missing = missingScene(directory_, nameOrPath)) return {nullptr, *missing};
    return loadSceneFile(world_, resolve(nameOrPath));
}

bool SceneManager::loadScene(std::string_view nameOrPath) {
    SceneLoadResult result = loadFile(nameOrPath);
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
        // The earlier caller's handle shares this state, so it sees the load as done with
        // succeeded still false.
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
    // The slot is emptied before loading, so a loadSceneAsync call made during the load or the
    // swap becomes a new request and does not mark this one as superseded.
    SceneLoad load = *std::exchange(pending_, std::nullopt);
    SceneLoadResult result = loadFile(load.state_->name);
    load.state_->done = true;
    if (!result.scene) {
        load.state_->error = result.error;
        logLoadError(world_, result.error);
        return;
    }
    // Set before the swap, so code that runs during replaceScene already sees the load as done and
    // succeeded.
    load.state_->succeeded = true;
    world_.replaceScene(std::move(result.scene));
}

}  // namespace engine
