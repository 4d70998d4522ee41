#pragma once
// Scene sources: scene-file keys beside "templates" and "objects" whose value a component module turns
// into object descriptions when the scene loads (the store's "planogram" is one). The loader appends
// the descriptions a source makes to the scene's root objects, so they may use the scene's templates
// and be referred to by path like any object the file describes.
//
// A source that cannot make its objects gives its faults, one line each, and the scene does not load.
// A scene addition (TypeRegistry::addSceneAddition) is a source every scene is built with, keyed by no
// key: it is called with a null value after the sources of the scene's keys.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/JsonText.h"

namespace engine {

// Where the key was found.
struct SceneSourceSite {
    std::string file;                   // the scene file, as messages name it
    std::filesystem::path sceneFolder;  // the folder the scene file is in: relative paths start here
    std::filesystem::path scenesDirectory;
};

struct SceneSourceResult {
    Json objects = Json::array();              // object descriptions, as under "objects"
    std::vector<std::string> errors;           // one line each; any error: the scene does not load
    std::vector<std::filesystem::path> files;  // the files it read, kept by the scene as what it was made from
};

using SceneSource = std::function<SceneSourceResult(const Json& value, const SceneSourceSite& site)>;

}  // namespace engine
