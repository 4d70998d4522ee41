// The fade overlay: the "Fader" material's colour over a camera's image, its alpha the opacity, on a
// plain camera, a camera with an image effect and a camera shown side by side in VR.

#include "capture/QuorFadeController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/render/ImageEffect.h"
#include "engine/render/SideBySideViewSource.h"
#include "platform/MaterialFile.h"
#include "tests/render/SceneRenderTest.h"

namespace {

using QuorToolKit::QuorFadeController;
using namespace engine;
using namespace engine::render;

// Pure blue shares no channel with the red overlays, so red measures the overlay and blue what is
// left of the camera's image.
const Color kBackground{0.0f, 0.0f, 1.0f, 1.0f};

// Copies the camera's image on unchanged.
struct CopyEffect : Component, ImageEffect {
    void renderImage(RenderTarget& src, RenderTarget& dst) override { Renderer::of(world())->blit(src, dst); }
};

// The scene holds nothing but the camera, so without an overlay every pixel is the background
// colour.
struct QuorFadeControllerTest : SceneRenderTest {
    Camera& camera = addCamera(Vec3(0, 0, -3), Vec3(0));
    std::shared_ptr<Material> fader;

    QuorFadeControllerTest() {
        camera.backgroundColor = kBackground;
        // The loader has to be registered before the load below, which needs it to turn the name
        // into a material.
        platform::registerMaterialLoader(world.resources());
        fader = world.resources().load<Material>("Fader");
    }
    void addOverlay(const Color& color) {
        ASSERT_TRUE(fader) << "scenes/resources/Fader.material";
        // The fixture and the controller share this one material, so a test can recolour the
        // overlay later through `fader`.
        fader->setColor(color);
        camera.object().addComponent<QuorFadeController>().fadeSourceMaterial = fader;
    }
};

// Allows one step per channel, since half of 255 is 127.5 and may round to 127 or 128. The values
// are printed as int because a uint8_t would be streamed as a character.
void expectNear(Color32 actual, Color32 expected) {
    const auto near = [](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) <= 1; };
    EXPECT_TRUE(near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b) &&
                near(actual.a, expected.a))
        << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", " << int(actual.a);
}

TEST_F(QuorFadeControllerTest, TheMaterialsAlphaIsTheOverlaysOpacity) {
    const struct {
        const char* name;
        Color color;
        Color32 expected;
    } cases[] = {
        {"alpha 0 leaves the image", {1, 0, 0, 0}, {0, 0, 255, 255}},
        {"alpha 1 covers it", {1, 0, 0, 1}, {255, 0, 0, 255}},
        {"alpha 0.5 mixes half and half", {1, 0, 0, 0.5f}, {128, 0, 128, 255}},
    };
    // Added once; the cases then only recolour the material, so each also shows that a change is
    // picked up by the next frame.
    addOverlay(Color::white());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fader->setColor(c.color);
        frame();
        const Texture image = screenImage();
        // Two opposite corners and the centre show that the overlay reaches the whole 256 by 256
        // image.
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{128, 128}, std::pair{255, 255}})
            expectNear(image.getPixel(x, y), c.expected);
    }
}

TEST_F(QuorFadeControllerTest, TheFaderStartsClearAndADisabledOverlayDrawsNothing) {
    ASSERT_TRUE(fader);
    EXPECT_TRUE(fader->blended());
    // Set directly and not through addOverlay, which would replace the colour the material was
    // loaded with.
    camera.object().addComponent<QuorFadeController>().fadeSourceMaterial = fader;
    frame();
    EXPECT_EQ(screenImage().getPixel(128, 128), (Color32{0, 0, 255, 255}));

    // Opaque red first, so that a blue result can only come from the overlay being disabled and
    // not from a clear material.
    fader->setColor(Color::red());
    camera.object().getComponent<QuorFadeController>()->setEnabled(false);
    frame();
    EXPECT_EQ(screenImage().getPixel(128, 128), (Color32{0, 0, 255, 255}));
}

// Had the effect's copy left the overlay out or covered it, the blue background would show.
TEST_F(QuorFadeControllerTest, TheOverlayGoesThroughTheCamerasImageEffects) {
    camera.object().addComponent<CopyEffect>();
    addOverlay(Color::red());
    frame();
    EXPECT_EQ(screenImage().getPixel(128, 128), (Color32{255, 0, 0, 255}));
}

TEST_F(QuorFadeControllerTest, InVrTheOverlayCoversBothEyes) {
    addOverlay(Color::red());
    renderer.setViewSource(std::make_unique<SideBySideViewSource>());
    frame();
    const Texture image = screenImage();
    // The eyes share a 256-pixel width, so column 32 lies in the left half and column 224 in the
    // right.
    EXPECT_EQ(image.getPixel(32, 128), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(image.getPixel(224, 128), (Color32{255, 0, 0, 255}));
}

}  // namespace
