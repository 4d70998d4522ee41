// One headless frame at 1920 x 1080 of 2,000 lit boxes, the GPU's work included (glFinish).

#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <string>

#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

using namespace engine;
using namespace engine::render;

namespace {

constexpr int kColumns = 50;
constexpr int kRows = 40;  // 2,000 boxes
constexpr double kFrameSeconds = 1.0 / 60.0;

// Shelves of boxes in a wall before the camera, each turned a little so every face catches the light.
void buildScene(World& world) {
    Scene& scene = world.scene();
    SceneObject& eye = scene.createObject("Eye");
    eye.setTag("MainCamera");
    eye.transform().setPosition(Vec3(0, 0, -30));
    eye.addComponent<Camera>();
    scene.createObject("Sun").addComponent<Light>().transform().setEulerAngles(Vec3(40, 30, 0));
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            SceneObject& box = scene.createObject("Box" + std::to_string(row * kColumns + column));
            box.transform().setPosition(Vec3(static_cast<float>(column - kColumns / 2) * 0.8f,
                                             static_cast<float>(row - kRows / 2) * 0.6f, 0.0f));
            box.transform().setEulerAngles(
                Vec3(static_cast<float>(row * 7 % 45), static_cast<float>(column * 11 % 90), 0));
            box.transform().setLocalScale(Vec3(0.5f));
            box.addComponent<MeshRenderer>().color = {0.8f, 0.6f, 0.3f, 1.0f};
        }
}

void litBoxesFrame(benchmark::State& state) {
    const auto context = createGraphicsContext({.headless = true, .width = 1920, .height = 1080});
    World world({.consoleLog = false});
    Renderer renderer(world, *context);
    buildScene(world);
    world.step(kFrameSeconds);  // uploads the cube and compiles the shader; measure the steady state
    glFinish();
    for (auto _ : state) {
        world.step(kFrameSeconds);
        glFinish();
    }
    state.counters["boxes"] = kColumns * kRows;
}

}  // namespace

BENCHMARK(litBoxesFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
