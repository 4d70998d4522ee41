#pragma once
// Loads a scene from its text, labelled as the file `fileLabel`, and makes it the world's scene when it
// loads. Returns the loader's errors, empty when the scene loaded.

#include <string>
#include <string_view>
#include <utility>

#include "engine/SceneLoader.h"
#include "engine/World.h"

inline std::string loadScene(engine::World& world, std::string_view text, const std::string& fileLabel) {
    engine::SceneLoadResult result = engine::loadSceneText(world, text, fileLabel);
    if (result.scene) world.replaceScene(std::move(result.scene));
    return result.error;
}
