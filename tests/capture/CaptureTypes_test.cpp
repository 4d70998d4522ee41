// The capture components in scene files: their designer fields, and an image operation that names a
// component without one.

#include "capture/CaptureTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "capture/QuorCopyCamImageEffect.h"
#include "capture/QuorFadeController.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "engine/World.h"
#include "engine/render/RenderTypes.h"

namespace {

using QuorToolKit::InstanceMethodPair;
using QuorToolKit::QuorCopyCamImageEffect;
using namespace engine;
using namespace engine::render;

struct Effect : Component, ImageEffect {
    void renderImage(RenderTarget&, RenderTarget&) override {}
};

struct NoEffect : Component {};

struct CaptureSceneFile : ::testing::Test {
    World world{{.scenesDirectory = std::filesystem::absolute("scenes"), .consoleLog = false}};

    CaptureSceneFile() {
        registerRenderTypes(world.types());
        QuorToolKit::registerCaptureTypes(world.types());
        world.types().add<Effect>("Effect");
        world.types().add<NoEffect>("NoEffect");
    }
    std::string load(const std::string& copier) {
        const std::string text = R"({"objects": [
            {"name": "Camera", "components": [{"type": "Camera"}, {"type": "Effect"}, {"type": "NoEffect"},
                {"type": "QuorFadeController", "fadeSourceMaterial": "resources/Fader.material"}]},
            {"name": "Capture", "components": [)" +
                                 copier + R"(]}]})";
        SceneLoadResult result = loadSceneText(world, text, "scenes/Capture.json");
        if (result.scene) world.replaceScene(std::move(result.scene));
        return result.error;
    }
};

TEST_F(CaptureSceneFile, TheFieldsAreRead) {
    ASSERT_EQ(load(R"({"type": "QuorCopyCamImageEffect",
                       "imageEffectMethods": [{"target": "Camera", "component": "Effect"}]})"),
              "");
    SceneObject& camera = *world.scene().find("Camera");
    const auto& copier = *world.scene().find("Capture")->getComponent<QuorCopyCamImageEffect>();
    EXPECT_EQ(copier.imageEffectMethods,
              (std::vector<InstanceMethodPair>{
                  {Ref<Component>(camera.getComponent<Effect>()), &ImageEffect::renderImage}}));
    const auto& overlay = *camera.getComponent<QuorToolKit::QuorFadeController>();
    ASSERT_TRUE(overlay.fadeSourceMaterial);
    EXPECT_EQ(overlay.fadeSourceMaterial->shader(), "fader");
}

TEST_F(CaptureSceneFile, AComponentWithoutAnImageOperationFailsTheLoad) {
    const std::string error = load(R"({"type": "QuorCopyCamImageEffect",
                                       "imageEffectMethods": [{"target": "Camera", "component": "NoEffect"}]})");
    EXPECT_NE(error.find("imageEffectMethods"), std::string::npos) << error;
    EXPECT_NE(error.find("has no image operation"), std::string::npos) << error;
}

}  // namespace
