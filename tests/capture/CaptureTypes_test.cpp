// The capture components in scene files: their designer fields, an image operation that names a
// component without one, and the mouse-look key as keys, mouse buttons or none.

#include "capture/CaptureTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "capture/QuorAudioCapture.h"
#include "capture/QuorCopyCamImageEffect.h"
#include "capture/QuorFadeController.h"
#include "capture/QuorVRMouseController.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "engine/World.h"
#include "engine/render/RenderTypes.h"
#include "tests/LoadScene.h"

namespace {

using QuorToolKit::InstanceMethodPair;
using QuorToolKit::QuorCopyCamImageEffect;
using namespace engine;
using namespace engine::render;

// The component that does have an image operation. Its body is empty because the tests compare the
// pointer to the operation and do not run it.
struct Effect : Component, ImageEffect {
    void renderImage(RenderTarget&, RenderTarget&) override {}
};

// Derives from Component alone, so a scene entry naming it gives the loader no image operation to
// bind; the failing load below depends on that.
struct NoEffect : Component {};

struct CaptureSceneFile : ::testing::Test {
    World world{{.scenesDirectory = std::filesystem::absolute("scenes"), .consoleLog = false}};

    // Scene text names component types by string, so each type the tests mention has to be
    // registered before the first load. GoogleTest builds a new fixture for each test, so every
    // test starts with its own world and registrations.
    CaptureSceneFile() {
        registerRenderTypes(world.types());
        QuorToolKit::registerCaptureTypes(world.types());
        world.types().add<Effect>("Effect");
        world.types().add<NoEffect>("NoEffect");
    }
    // Pastes the given JSON into the component list of "Capture", so it may hold one component or
    // several separated by commas. "Camera" is there as the target the image operations refer to
    // by name. The result is the load error, which is empty on success.
    std::string load(const std::string& copier) {
        const std::string text = R"({"objects": [
            {"name": "Camera", "components": [{"type": "Camera"}, {"type": "Effect"}, {"type": "NoEffect"},
                {"type": "QuorFadeController", "fadeSourceMaterial": "resources/Fader.material"}]},
            {"name": "Capture", "components": [)" +
                                 copier + R"(]}]})";
        return loadScene(world, text, "scenes/Capture.json");
    }
};

TEST_F(CaptureSceneFile, TheFieldsAreRead) {
    ASSERT_EQ(load(R"({"type": "QuorCopyCamImageEffect",
                       "imageEffectMethods": [{"target": "Camera", "component": "Effect"}]})"),
              "");
    SceneObject& camera = *world.scene().find("Camera");
    const auto& copier = *world.scene().find("Capture")->getComponent<QuorCopyCamImageEffect>();
    // A pair holds the target component and a pointer to the member of ImageEffect, not of Effect.
    // As renderImage is virtual, a call through that pointer still reaches the override of the
    // component.
    EXPECT_EQ(copier.imageEffectMethods,
              (std::vector<InstanceMethodPair>{
                  {Ref<Component>(camera.getComponent<Effect>()), &ImageEffect::renderImage}}));
    const auto& overlay = *camera.getComponent<QuorToolKit::QuorFadeController>();
    // Stops the test here if the material is not set, since the next line dereferences it.
    ASSERT_TRUE(overlay.fadeSourceMaterial);
    EXPECT_EQ(overlay.fadeSourceMaterial->shader(), "fader");
}

TEST_F(CaptureSceneFile, AComponentWithoutAnImageOperationFailsTheLoad) {
    const std::string error = load(R"({"type": "QuorCopyCamImageEffect",
                                       "imageEffectMethods": [{"target": "Camera", "component": "NoEffect"}]})");
    // The message has to name both the field and the reason, so that whoever edits the scene can
    // find the entry.
    EXPECT_NE(error.find("imageEffectMethods"), std::string::npos) << error;
    EXPECT_NE(error.find("has no image operation"), std::string::npos) << error;
}

TEST_F(CaptureSceneFile, TheRecorderAndMouseLookFieldsAreRead) {
    ASSERT_EQ(load(R"({"type": "QuorAudioCapture", "fileName": "_sound.wav"},
                      {"type": "QuorVRMouseController", "rotationAmount": 5, "disableMouseRotation": true,
                       "autoReCenter": false, "mouseLookKey": "Mouse2", "dampingTime": 0.5})"),
              "");
    const SceneObject& capture = *world.scene().find("Capture");
    EXPECT_EQ(capture.getComponent<QuorToolKit::QuorAudioCapture>()->fileName, "_sound.wav");
    const auto& look = *capture.getComponent<QuorToolKit::QuorVRMouseController>();
    // The scene gives the integer 5 for a float field. Both 5 and 0.5 are exact in binary, so
    // plain equality is enough here.
    EXPECT_EQ(look.rotationAmount, 5.0f);
    EXPECT_TRUE(look.disableMouseRotation);
    EXPECT_FALSE(look.autoReCenter);
    EXPECT_EQ(look.mouseLookKey, QuorToolKit::HoldKey::mouse(2));
    EXPECT_EQ(look.dampingTime, 0.5f);
}

TEST_F(CaptureSceneFile, TheMouseLookKeyIsAKeyAMouseButtonOrNone) {
    const struct {
        const char* name;
        QuorToolKit::HoldKey key;
    } cases[] = {
        {"Mouse1", QuorToolKit::HoldKey::mouse(1)},
        {"Mouse0", QuorToolKit::HoldKey::mouse(0)},
        {"LeftAlt", {Key::LeftAlt}},
        {"F1", {Key::F1}},
        {"None", {}},
    };
    // All cases load into the one world, so the object is looked up again after each load and not
    // kept from the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(load(std::string(R"({"type": "QuorVRMouseController", "mouseLookKey": ")") + c.name + R"("})"), "");
        EXPECT_EQ(world.scene().find("Capture")->getComponent<QuorToolKit::QuorVRMouseController>()->mouseLookKey,
                  c.key);
    }
    EXPECT_EQ(QuorToolKit::QuorVRMouseController().mouseLookKey, QuorToolKit::HoldKey::mouse(1))
        << "the right mouse button by default";
    // Mouse0 to Mouse2 load in the tests above, while Mouse3 has to fail with an error that names
    // the field.
    const std::string error = load(R"({"type": "QuorVRMouseController", "mouseLookKey": "Mouse3"})");
    EXPECT_NE(error.find("mouseLookKey"), std::string::npos) << error;
}

}  // namespace
