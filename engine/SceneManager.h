#pragma once
// Scenes by name: "MainMenu" is scenes/MainMenu.json under the scenes folder; a name that has a
// folder or ends in ".json" is taken as the path of a scene file.
//
// loadScene() replaces the running scene now; loadSceneAsync() replaces it at the end of the
// frame. A scene that fails to load leaves the running one as it was and logs one error line; for a name
// without a file, the line lists the scenes in the folder and the name closest to the one given.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;
class Scene;
struct SceneLoadResult;

// The state of an asynchronous load; copies share it.
class SceneLoad {
public:
    bool isDone() const { return state_ && state_->done; }  // the load has ended
    bool succeeded() const { return state_ && state_->succeeded; }
    const std::string& error() const;  // the loader's message on failure

private:
    friend class SceneManager;
    struct State {
        std::string name;
        bool done = false;
        bool succeeded = false;
        std::string error;
    };
    std::shared_ptr<State> state_;
};

class SceneManager {
public:
    explicit SceneManager(World& world) : world_(world) {}

    void setScenesDirectory(std::filesystem::path directory) { directory_ = std::move(directory); }
    const std::filesystem::path& scenesDirectory() const { return directory_; }
    // The folders the files a scene names (a pack's image) may come from: the scenes folder, then those added.
    std::vector<std::filesystem::path> assetRoots() const;
    void addAssetRoot(std::filesystem::path folder) { assetRoots_.push_back(std::move(folder)); }
    std::filesystem::path resolve(std::string_view nameOrPath) const;  // the file a scene name means
    // The same, for a scenes folder given.
    static std::filesystem::path resolveIn(const std::filesystem::path& directory, std::string_view nameOrPath);
    // For a scene name whose file is not in the folder: the error, listing the scenes there and the closest name.
    static std::optional<std::string> missingScene(const std::filesystem::path& directory, std::string_view nameOrPath);

    bool loadScene(std::string_view nameOrPath);            // now; false (and logged) on failure
    SceneLoad loadSceneAsync(std::string_view nameOrPath);  // at the end of this frame
    bool loadPending() const { return pending_.has_value(); }
    void finishPendingLoad();  // frame step 11

private:
    // The scene's file loaded; a name without a file is refused with the scenes there are.
    SceneLoadResult loadFile(std::string_view nameOrPath);

    World& world_;
    std::filesystem::path directory_ = "scenes";
    std::vector<std::filesystem::path> assetRoots_;
    std::optional<SceneLoad> pending_;
};

}  // namespace engine
