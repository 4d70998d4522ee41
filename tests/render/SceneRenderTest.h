#pragma once
// A world with a renderer on the shared headless context (256 x 256), stepped a frame at a time.

#include <filesystem>
#include <memory>

#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "tests/render/HeadlessContext.h"

class SceneRenderTest : public HeadlessContextTest {
protected:
    // The scenes folder is absolute, so a test may run in a working folder of its own.
    engine::World world{{.scenesDirectory = std::filesystem::absolute("scenes"), .consoleLog = false}};
    engine::render::Renderer renderer{world, context()};

    engine::Scene& scene() { return world.scene(); }

    // A main camera at a position looking at a point.
    engine::render::Camera& addCamera(const engine::Vec3& position, const engine::Vec3& target) {
        engine::SceneObject& object = scene().createObject("Camera");
        object.setTag("MainCamera");
        object.transform().setPosition(position);
        object.transform().lookAt(target);
        return object.addComponent<engine::render::Camera>();
    }

    void frame() { world.step(1.0 / 60.0); }

    // What the screen shows after the last frame.
    engine::render::Texture screenImage() { return renderer.readScreen(); }
};
