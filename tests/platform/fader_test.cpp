/*
 * Drives a CameraFader through a world stepped with chosen frame lengths, so each expected alpha
 * is elapsed time over duration. Alpha runs from 0, clear, to 1, covered; fadeOut raises it and
 * fadeIn lowers it. A fade advances in world.step, except one of zero length, which ends within
 * the call. The later tests read the effect elsewhere: in the listener's volume and in the red
 * level of a headless render.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/audio/AudioListener.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "platform/CameraFader.h"
#include "platform/PlayerTypes.h"

using namespace engine;
using platform::CameraFader;

namespace {

enum class Request { None, FadeIn, FadeOut };

struct FaderTest : ::testing::Test {
    World world{{.consoleLog = false}};
    // Initialised from world, so it must stay declared below it.
    CameraFader& fader = world.scene().createObject("Fader").addComponent<CameraFader>();

    void ask(Request request) {
        if (request == Request::FadeIn) fader.fadeIn();
        if (request == Request::FadeOut) fader.fadeOut();
    }
};

}  // namespace

TEST_F(FaderTest, IgnoresRequestsWhileAFadeRunsAndEndsExactlyAtFullOrClear) {
    fader.fadeOut();
    EXPECT_TRUE(fader.isFading());
    EXPECT_EQ(fader.alpha(), 0.0f);
    // A row makes its request, then steps one frame. The fade in asked at 0 s is dropped, so alpha
    // climbs 0.1, 0.5, 0.8 and stops at 1 although 1.1 s have passed. The next fade in finds the
    // fader idle and runs down from 1: 0.75, 0.25, 0.
    const struct {
        const char* name;
        Request before;
        double frameSeconds;
        float alpha;
        bool fading;
    } frames[] = {
        {"fade in asked mid fade out", Request::FadeIn, 0.1, 0.1f, true},
        {"fade out asked again", Request::FadeOut, 0.4, 0.5f, true},
        {"", Request::None, 0.3, 0.8f, true},
        {"1.1 s in: ended at full", Request::None, 0.3, 1.0f, false},
        {"fade in taken once idle", Request::FadeIn, 0.25, 0.75f, true},
        {"", Request::None, 0.5, 0.25f, true},
        {"exactly 1 s in: ended clear", Request::None, 0.25, 0.0f, false},
        {"idle", Request::None, 0.3, 0.0f, false},
    };
    for (const auto& f : frames) {
        SCOPED_TRACE(f.name);
        ask(f.before);
        world.step(f.frameSeconds);
        EXPECT_NEAR(fader.alpha(), f.alpha, 1e-6f);
        EXPECT_EQ(fader.isFading(), f.fading);
    }
    // The loop allows an error of 1e-6; a finished fade must leave exactly 0.
    EXPECT_EQ(fader.alpha(), 0.0f);
}

TEST_F(FaderTest, AGivenDurationOverridesTheFadersOwnAndZeroEndsWithinTheCall) {
    fader.fadeDuration = 4.0f;
    // With the fader's own 4 seconds, alpha would be 0.0625 after the first step instead of 0.5.
    fader.fadeOut(0.5f, false);
    world.step(0.25);
    EXPECT_FLOAT_EQ(fader.alpha(), 0.5f);
    world.step(0.25);
    EXPECT_FALSE(fader.isFading());
    fader.fadeIn(0.0f, false);
    EXPECT_FALSE(fader.isFading());
    EXPECT_EQ(fader.alpha(), 0.0f);
}

TEST_F(FaderTest, EndsWhileTheWorldIsPaused) {
    // At time scale 0 scaled time stands still, so the fade has to run on unscaled time. Adding
    // 0.1 ten times is not exactly 1 in binary, yet the fade must end on the tenth step.
    world.time().setTimeScale(0.0);
    fader.fadeOut();
    for (int i = 0; i < 10; ++i) world.step(0.1);
    EXPECT_FALSE(fader.isFading());
    EXPECT_EQ(fader.alpha(), 1.0f);
}

TEST_F(FaderTest, AnObjectDeactivatedMidFadeLeavesItNotFading) {
    fader.fadeOut();
    world.step(0.5);
    // No step follows, so the deactivation itself has to end the fade.
    fader.object().setActive(false);
    EXPECT_FALSE(fader.isFading());
}

TEST_F(FaderTest, FadingTheAudioSetsTheListenerVolumeToOneMinusAlpha) {
    auto& listener = world.scene().createObject("Ears").addComponent<audio::AudioListener>();
    listener.volume = 0.7f;
    fader.fadeOut(1.0f, false);
    world.step(0.5);
    EXPECT_EQ(listener.volume, 0.7f);
    world.step(0.5);

    // The fade in starts from alpha 1, so the volume drops from 0.7 to 0 before any step. A
    // quarter second later alpha is 0.75 and the volume 0.25.
    fader.fadeIn(1.0f, true);
    EXPECT_FLOAT_EQ(listener.volume, 0.0f);
    world.step(0.25);
    EXPECT_FLOAT_EQ(listener.volume, 0.25f);
    world.step(0.75);
    EXPECT_EQ(listener.volume, 1.0f);
}

TEST_F(FaderTest, SceneOperationsFadeWithTheFadersOwnDuration) {
    platform::registerPlayerTypes(world.types());
    const TypeInfo* type = world.types().find("CameraFader");
    ASSERT_TRUE(type);
    fader.fadeDuration = 2.0f;
    // The operation takes no duration, so fadeDuration applies: 1 of 2 seconds gives 0.5.
    type->operation("FadeOut")->call(fader);
    world.step(1.0);
    EXPECT_FLOAT_EQ(fader.alpha(), 0.5f);
    world.step(1.0);
    type->operation("FadeIn")->call(fader);
    world.step(1.0);
    EXPECT_FLOAT_EQ(fader.alpha(), 0.5f);
}

namespace {

render::GraphicsContext& faderContext() {
    static const std::unique_ptr<render::GraphicsContext> context =
        render::createGraphicsContext({.headless = true, .width = 8, .height = 8});
    // Made current on each call, since another context may have become current in between.
    context->makeCurrent();
    return *context;
}

// The fader drawn over a main camera that clears to black.
struct FaderViewTest : FaderTest {
    // The base class is built first, so world exists before the renderer binds to it and outlives
    // it.
    render::Renderer renderer{world, faderContext()};

    FaderViewTest() {
        SceneObject& eye = world.scene().createObject("Camera");
        eye.setTag("MainCamera");
        eye.addComponent<render::Camera>().backgroundColor = Color::black();
    }

    // The red level at the centre of the image the last frame drew.
    int shownRed() {
        const render::Texture image = renderer.readScreen();
        return image.getPixel(image.width() / 2, image.height() / 2).r;
    }
};

}  // namespace

TEST_F(FaderViewTest, CoversTheViewInTheFadeColourByAlpha) {
    fader.fadeColor = Color::red();
    // A step of 0 seconds draws a frame without advancing a fade.
    world.step(0.0);
    EXPECT_EQ(shownRed(), 0);
    fader.fadeOut(1.0f, false);
    world.step(0.5);
    // Red at half opacity over black is 255 * 0.5 = 127.5; the tolerance leaves room for rounding.
    EXPECT_NEAR(shownRed(), 128, 2) << "each image shows the opacity of its own frame";
    world.step(0.5);
    EXPECT_EQ(shownRed(), 255);
    fader.fadeIn(0.0f, false);
    world.step(0.0);
    EXPECT_EQ(shownRed(), 0) << "the view is clear in the frame the fade ends";
}
