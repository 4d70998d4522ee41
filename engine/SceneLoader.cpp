/*
 * Turns scene JSON into a Scene that has not woken, or into an error text with no scene.
 * loadSceneFile reads the text and passes it to loadSceneText, which parses it and runs
 * buildScene; a detail::SceneError thrown while reading, parsing or building is caught there and
 * becomes the result's error. buildScene checks the top-level keys, gathers templates, creates the
 * file's own objects, then those of the scene sources, and reads the fields last.
 */
#include "engine/SceneLoader.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/TypeRegistry.h"
#include "engine/World.h"
#include "engine/detail/SceneBuilder.h"
#include "engine/detail/SceneError.h"
#include "engine/detail/SceneJson.h"
#include "engine/detail/SceneTemplates.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, 3> kSceneKeys = {"templates", "templateFiles", "objects"};

// Runs before anything is built, because buildScene only looks up keys it knows: without this
// check a mistyped "object" would be skipped silently and the scene would load without its
// objects.
void checkSceneKeys(const Json& root, const std::string& file, const TypeRegistry& types) {
    if (!root.is_object()) detail::fail(file, "", "expected a scene object, found " + detail::excerpt(root));
    for (const auto& [key, value] : root.items())
        if (std::ranges::find(kSceneKeys, key) == kSceneKeys.end() && !types.sceneSource(key))
            detail::fail(file, "", "unknown key " + detail::quote(key));
}

struct SourcedObjects {
    Json objects;
    std::string madeFrom;  // the files the source read, for messages
};

// The objects the scene sources make from their keys, in the order of the keys in the file, then the scene
// additions'; the files they read are the scene's source files.
std::vector<SourcedObjects> sourcedObjects(const Json& root, const std::string& file, Scene& scene) {
    World& world = scene.world();
    std::vector<SourcedObjects> sourced;
    // For the label "scenes/MainMenu.json" the scene folder is "scenes"; a label without a folder
    // gives an empty path.
    const SceneSourceSite site{file, std::filesystem::path(file).parent_path(), world.scenes().scenesDirectory()};
    const auto add = [&](const SceneSource& source, const Json& value, const std::string& key) {
        SceneSourceResult made = source(value, site);
        if (!made.errors.empty()) {
            // One SceneError carries all the faults of this source, joined by newlines: "a" and
            // "b" become "a\nb", with no trailing newline. The throw also ends the load before
            // later sources are called.
            std::string lines;
            for (const std::string& error : made.errors) lines += (lines.empty() ? "" : "\n") + error;
            throw detail::SceneError(lines);
        }
        // The names are collected before the loop below moves the paths out of made.files. A
        // source that read no files is named by its quoted key instead.
        std::string madeFrom;
        for (const std::filesystem::path& read : made.files)
            madeFrom += (madeFrom.empty() ? "" : ", ") + detail::quote(read.string());
        sourced.push_back({std::move(made.objects), madeFrom.empty() ? detail::quote(key) : madeFrom});
        for (std::filesystem::path& read : made.files) scene.addSourceFile(std::move(read));
    };
    for (const auto& [key, value] : root.items())
        if (const SceneSource* source = world.types().sceneSource(key)) add(*source, value, key);
    for (const SceneSource& addition : world.types().sceneAdditions()) add(addition, Json(), "addition");
    return sourced;
}

// Templates first, then every object, then the fields, so that references may point forward.
void buildScene(Scene& scene, const Json& root, const std::string& file) {
    checkSceneKeys(root, file, scene.world().types());
    const std::filesystem::path& scenesDirectory = scene.world().scenes().scenesDirectory();
    detail::TemplateLibrary templates;
    if (const auto it = root.find("templates"); it != root.end()) templates.add(*it, file, "templates");
    if (const auto it = root.find("templateFiles"); it != root.end()) templates.addFiles(*it, file, scenesDirectory);
    detail::SceneBuilder builder(scene, templates, scenesDirectory);
    if (const auto it = root.find("objects"); it != root.end()) builder.buildObjects(*it, file);
    const std::vector<SourcedObjects> sourced = sourcedObjects(root, file, scene);  // read by readFields() below
    for (const SourcedObjects& made : sourced) builder.buildSourcedObjects(made.objects, file, made.madeFrom);
    builder.readFields();
}

}  // namespace

SceneLoadResult loadSceneFile(World& world, const std::filesystem::path& file) {
    std::string text;
    try {
        text = detail::readSceneFile(file);
    } catch (const detail::SceneError& e) {
        return {nullptr, e.what()};
    }
    SceneLoadResult result = loadSceneText(world, text, file.string());
    // Only a scene loaded from disk gets its file set here; loadSceneText has just a label, which
    // need not be a real path.
    if (result.scene) result.scene->setFile(file);
    return result;
}

// The scene takes its name from the stem of the label, so "scenes/MainMenu.json" gives "MainMenu".
SceneLoadResult loadSceneText(World& world, std::string_view text, const std::string& fileLabel) {
    // A scene that fails half-built is discarded before anything in it wakes.
    auto scene = std::make_unique<Scene>(world, std::filesystem::path(fileLabel).stem().string());
    scene->beginLoading();
    try {
        buildScene(*scene, detail::parseSceneJson(text, fileLabel), fileLabel);
    } catch (const detail::SceneError& e) {
        return {nullptr, e.what()};
    }
    return {std::move(scene), ""};
}

}  // namespace engine
