// The frame renderer's order and switches: afterRender() and image effects, render targets, the VR
// side-by-side view, the main-view capture, drawing a camera on demand, frames that draw nothing, and
// scene files using the render components.

#include <gtest/gtest.h>

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cmath>
#include <filesystem>

#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "engine/TextLabel.h"
#include "engine/paint/RenderError.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTypes.h"
#include "tests/ScratchFolder.h"
#include "tests/render/SceneRenderTest.h"

using namespace engine;
using namespace engine::render;

namespace {

// Records afterRender() and renderImage() and fills the effect's output with one colour.
struct Recorder : Component, ImageEffect {
    // Not owned. The hooks use it without a check, so a test must set it before the first frame or
    // render that reaches this component.
    std::vector<std::string>* events = nullptr;
    Color fill = Color::green();
    bool addsEffect = false;

    void afterRender() override { events->push_back("afterRender"); }
    void gui() override { events->push_back("gui"); }
    void renderImage(RenderTarget& src, RenderTarget& dst) override {
        // The source's size tells a test which area the renderer handed to the effect.
        events->push_back("renderImage " + std::to_string(src.width()) + "x" + std::to_string(src.height()));
        const RenderTargetBinding bound(dst);
        glClearColor(fill.r, fill.g, fill.b, fill.a);
        // The source image is not copied, so after this the output holds the fill alone and a
        // single pixel tells which effect wrote last.
        glClear(GL_COLOR_BUFFER_BIT);
    }
};

struct RendererTest : SceneRenderTest {
    std::vector<std::string> events;

    // The default shader ignores lights, so tests can expect the exact colour they pass in. The
    // returned component lets them change its mesh, scale or flags afterwards.
    MeshRenderer& addBox(const Vec3& position, const Color& color, const char* shader = "unlit_color") {
        SceneObject& box = scene().createObject("Box");
        box.transform().setPosition(position);
        auto& mesh = box.addComponent<MeshRenderer>();
        mesh.shader = shader;
        mesh.color = color;
        return mesh;
    }
};

Color32 pixelAt(const Texture& image, int x, int y) { return image.getPixel(x, y); }

TEST_F(RendererTest, AfterRenderRunsBeforeTheImageEffectAndBothBeforeGui) {
    Camera& camera = addCamera(Vec3(0, 0, -3), Vec3(0));
    auto& recorder = camera.object().addComponent<Recorder>();
    recorder.events = &events;
    frame();
    // The exact list also proves that each hook ran once in the frame.
    EXPECT_EQ(events, (std::vector<std::string>{"afterRender", "renderImage 256x256", "gui"}));
}

TEST_F(RendererTest, ImageEffectOutputFillsOnlyTheCameraViewport) {
    Camera& camera = addCamera(Vec3(0, 0, -3), Vec3(0));
    // The right half of the 256x256 screen: columns 128 to 255, hence an effect source of 128x256.
    camera.rect = {0.5f, 0.0f, 0.5f, 1.0f};
    camera.object().addComponent<Recorder>().events = &events;
    frame();
    const Texture image = screenImage();
    EXPECT_EQ(pixelAt(image, 200, 128), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(image, 50, 128), (Color32{0, 0, 0, 0}));  // never drawn: the screen as it was made
    EXPECT_EQ(events.front(), "afterRender");
    EXPECT_EQ(events[1], "renderImage 128x256");
}

TEST_F(RendererTest, EffectsChainInComponentOrder) {
    Camera& camera = addCamera(Vec3(0, 0, -3), Vec3(0));
    auto& first = camera.object().addComponent<Recorder>();
    auto& second = camera.object().addComponent<Recorder>();
    first.events = second.events = &events;
    first.fill = Color::red();
    second.fill = Color::blue();
    frame();
    // The second effect receives the first one's output and paints over it, so blue wins. Once it
    // is disabled, the first one's red reaches the screen.
    EXPECT_EQ(pixelAt(screenImage(), 128, 128), (Color32{0, 0, 255, 255}));
    second.setEnabled(false);
    frame();
    EXPECT_EQ(pixelAt(screenImage(), 128, 128), (Color32{255, 0, 0, 255}));
}

// Copies the camera's image through Renderer::blit(), tinted by an optional material.
struct Copy : Component, ImageEffect {
    std::shared_ptr<Material> material;
    void renderImage(RenderTarget& src, RenderTarget& dst) override {
        // A null material asks for a plain copy.
        Renderer::of(world())->blit(src, dst, material.get());
    }
};

TEST_F(RendererTest, BlitCopiesTheImageAndAMaterialTintsIt) {
    addBox(Vec3(0), Color::red());
    Camera& camera = addCamera(Vec3(0, 0, -3), Vec3(0));
    camera.backgroundColor = Color::blue();
    auto& copy = camera.object().addComponent<Copy>();
    frame();
    EXPECT_EQ(pixelAt(screenImage(), 128, 128), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(screenImage(), 2, 2), (Color32{0, 0, 255, 255}));

    copy.material = std::make_shared<Material>("blit");
    copy.material->setColor({0.5f, 0.5f, 0.5f, 1.0f});
    frame();
    // The material's colour multiplies the image: 255 x 0.5 = 127.5, which is stored as 128. Alpha
    // is multiplied by 1 and stays 255.
    EXPECT_EQ(pixelAt(screenImage(), 128, 128), (Color32{128, 0, 0, 255}));
}

TEST_F(RendererTest, CamerasDrawInDepthOrderIntoTheirTargets) {
    addBox(Vec3(0), Color::red());
    Camera& onTarget = addCamera(Vec3(0, 0, -3), Vec3(0));
    onTarget.object().setTag("Untagged");
    onTarget.targetTexture = std::make_shared<RenderTarget>(64, 32);
    onTarget.backgroundColor = Color::blue();
    Camera& overlay = addCamera(Vec3(0, 0, -3), Vec3(0));
    overlay.depth = 1;
    // Clearing depth alone keeps the colour already on the screen, so the green of the camera
    // drawn before it remains around the box.
    overlay.clearFlags = ClearFlags::Depth;
    // Created last but drawn first because of its depth of -1. Were cameras drawn in the order of
    // creation, its clear would wipe out the box. It looks along y = 10, past the box, and so
    // contributes plain green.
    Camera& background = addCamera(Vec3(0, 10, -3), Vec3(0, 10, 0));
    background.depth = -1;
    background.backgroundColor = Color::green();
    frame();

    const Texture screen = screenImage();
    EXPECT_EQ(pixelAt(screen, 128, 128), (Color32{255, 0, 0, 255}));  // the box, drawn over
    EXPECT_EQ(pixelAt(screen, 5, 5), (Color32{0, 255, 0, 255}));      // the background camera's clear
    Texture target(64, 32);
    // readPixels() reads whichever target is bound, so the camera's target is bound after the
    // screen has been copied.
    const RenderTargetBinding bound(*onTarget.targetTexture);
    target.readPixels({0, 0, 64, 32});
    EXPECT_EQ(pixelAt(target, 32, 16), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(target, 1, 1), (Color32{0, 0, 255, 255}));
}

// Where the box's pixels lie across one half of the screen, as the mean x within that half.
float boxCentreInHalf(const Texture& image, int firstColumn) {
    // Every red pixel counts equally, and x is measured from firstColumn, so the results of the
    // two halves can be compared directly.
    double sum = 0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = firstColumn; x < firstColumn + image.width() / 2; ++x)
            if (image.getPixel(x, y).r > 200) sum += x - firstColumn, ++count;
    // No red pixel gives -1, which the callers' checks reject.
    return count ? static_cast<float>(sum / count) : -1.0f;
}

TEST_F(RendererTest, VrShowsTheMainCameraSideBySideFromTwoEyes) {
    // A small box half a metre away makes the offset between the eyes large on the screen while
    // the box still fits in each half.
    addBox(Vec3(0, 0, 0), Color::red()).transform().setLocalScale(Vec3(0.1f));
    addCamera(Vec3(0, 0, -0.5f), Vec3(0));
    renderer.setVrEnabled(true);
    frame();
    const Texture image = screenImage();
    // Each eye has 128 columns, so 64 is the middle of its view.
    const float left = boxCentreInHalf(image, 0), right = boxCentreInHalf(image, 128);
    ASSERT_GT(left, 0.0f);
    ASSERT_GT(right, 0.0f);
    // The left eye sits left of centre, so it sees the box right of its view's centre, and the other way round.
    EXPECT_GT(left, 64.0f + 2.0f);
    EXPECT_LT(right, 64.0f - 2.0f);

    renderer.setVrEnabled(false);
    frame();
    // Without VR there is one picture, and the window of columns 64 to 191 lies round its middle,
    // so a centred box again gives about 64.
    EXPECT_NEAR(boxCentreInHalf(screenImage(), 64), 64.0f, 1.0f);
}

// The capture is of the camera it is given, whichever camera the scene counts as its main one.
TEST_F(RendererTest, CaptureRendersTheGivenCamerasViewAtAMultipleOfTheScreen) {
    addBox(Vec3(0), Color::red());
    addCamera(Vec3(0, 0, -3), Vec3(0)).backgroundColor = Color::blue();
    SceneObject& side = scene().createObject("Side");
    side.transform().setPosition(Vec3(0, 0, -3));
    Camera& untagged = side.addComponent<Camera>();
    untagged.backgroundColor = Color::green();
    // Disabled and untagged, this camera has no part in ordinary frames. Its green background,
    // against the other camera's blue, tells whose view was captured.
    untagged.setEnabled(false);
    // No frame has run before this, so the capture has to draw the scene by itself. Twice the
    // 256x256 screen is 512x512.
    const Texture capture = renderer.captureView(untagged, 2);
    EXPECT_EQ(capture.size(), (PixelSize{512, 512}));
    EXPECT_EQ(pixelAt(capture, 256, 256), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(capture, 4, 4), (Color32{0, 255, 0, 255}));
    // A multiple of zero would give an image without pixels and is refused.
    EXPECT_THROW(renderer.captureView(untagged, 0), RenderError);
}

// The camera's own target and its half-screen rect play no part: the scene fills the given target,
// and the camera's image effects run on it, without afterRender().
TEST_F(RendererTest, RenderIntoFillsTheWholeTargetWithTheCamerasEffects) {
    addBox(Vec3(0), Color::red());
    Camera& camera = addCamera(Vec3(0, 0, -3), Vec3(0));
    camera.backgroundColor = Color::blue();
    camera.rect = {0.5f, 0.0f, 0.5f, 1.0f};
    camera.targetTexture = std::make_shared<RenderTarget>(16, 16);
    // Binds the target just long enough to copy it, so reading leaves no target bound for the
    // render that follows.
    const auto read = [](RenderTarget& target) {
        Texture image(target.width(), target.height());
        const RenderTargetBinding bound(target);
        image.readPixels({0, 0, target.width(), target.height()});
        return image;
    };

    RenderTarget into(64, 32);
    renderer.renderInto(camera, into);
    Texture image = read(into);
    EXPECT_EQ(pixelAt(image, 32, 16), (Color32{255, 0, 0, 255}));
    // Column 1 lies in the half that the camera's rect leaves out, so blue here shows that the
    // rect was not applied.
    EXPECT_EQ(pixelAt(image, 1, 1), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(image, 62, 30), (Color32{0, 0, 255, 255}));
    // The camera's own target still holds the transparent black of a new one.
    EXPECT_EQ(pixelAt(read(*camera.targetTexture), 8, 8), (Color32{0, 0, 0, 0}));

    camera.object().addComponent<Recorder>().events = &events;
    world.step(0.0);  // starts the effect
    // Drops whatever the step recorded, so that the list below belongs to renderInto() alone.
    events.clear();
    renderer.renderInto(camera, into);
    EXPECT_EQ(pixelAt(read(into), 1, 1), (Color32{0, 255, 0, 255}));
    // The effect gets the full 64x32, not the half from the rect, and no afterRender appears.
    EXPECT_EQ(events, std::vector<std::string>{"renderImage 64x32"});
}

// Records start() too, to show when an effect enabled just before the render starts.
struct StartRecorder : Recorder {
    void start() override { events->push_back("start"); }
};

// A disabled camera, as a capture rig keeps, is never drawn by the frame but draws on demand into its
// multisampled target in its rect, with afterRender() and an effect enabled since the last frame.
TEST_F(RendererTest, RenderCameraOnceDrawsADisabledCameraAsAFrameWould) {
    addBox(Vec3(0), Color::red());
    SceneObject& rig = scene().createObject("Rig");
    rig.transform().setPosition(Vec3(0, 0, -3));
    Camera& camera = rig.addComponent<Camera>();
    camera.setEnabled(false);
    camera.backgroundColor = Color::blue();
    camera.rect = {0.0f, 0.0f, 0.5f, 1.0f};
    // Four samples make the reads below depend on the resolve as well.
    camera.targetTexture = std::make_shared<RenderTarget>(64, 32, 4, world.log());
    // Captures the camera by reference and copies its target anew on each call, so it can be used
    // before and after a render.
    const auto read = [&camera] {
        Texture image(64, 32);
        const RenderTargetBinding bound(*camera.targetTexture);
        image.readPixels({0, 0, 64, 32});
        return image;
    };
    frame();
    EXPECT_EQ(pixelAt(read(), 16, 16), (Color32{0, 0, 0, 0})) << "the frame leaves a disabled camera out";

    renderer.renderCameraOnce(camera);
    Texture image = read();
    // The rect gives a viewport of columns 0 to 31, whose centre is (16, 16). Column 48 is outside
    // it and must not even be cleared.
    EXPECT_EQ(pixelAt(image, 16, 16), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(image, 1, 1), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(image, 48, 16), (Color32{0, 0, 0, 0})) << "outside the camera's rect";

    auto& effect = rig.addComponent<StartRecorder>();
    effect.events = &events;
    effect.setEnabled(false);
    // Runs while the effect is disabled, so the effect is not started here. No frame comes between
    // enabling it and the render, which leaves renderCameraOnce() to call start() before the other
    // hooks.
    frame();
    effect.setEnabled(true);
    renderer.renderCameraOnce(camera);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "afterRender", "renderImage 32x32"}));
    EXPECT_EQ(pixelAt(read(), 16, 16), (Color32{0, 255, 0, 255}));
    // Drawing on demand must not enable the camera, or later frames would draw it too.
    EXPECT_FALSE(camera.isEnabled());
}

// A headless visit draws nothing, yet cameras keep the display's size for their pixels and rays, and
// the immediate quads of a frame that did not draw are not left for a later one.
TEST_F(RendererTest, WithoutDrawFramesTheScreenStaysAsItWas) {
    Camera& camera = addCamera(Vec3(0, 0, -3), Vec3(0));
    camera.backgroundColor = Color::blue();
    camera.object().addComponent<Recorder>().events = &events;
    renderer.drawFrames = false;
    frame();
    // The width is known although nothing has been drawn yet.
    EXPECT_EQ(camera.pixelWidth(), 256);
    EXPECT_EQ(pixelAt(screenImage(), 128, 128), (Color32{0, 0, 0, 0}));
    // Queued for a frame that will not draw. If it were kept, it would cover (10, 250) in the
    // first frame drawn afterwards.
    renderer.immediate().drawQuad({0, 0, 64, 32}, Color::red());
    frame();
    EXPECT_EQ(pixelAt(screenImage(), 10, 250), (Color32{0, 0, 0, 0}));
    // Both frames still ran gui(), but neither afterRender() nor renderImage().
    EXPECT_EQ(events, (std::vector<std::string>{"gui", "gui"}));

    renderer.drawFrames = true;
    frame();
    EXPECT_EQ(pixelAt(screenImage(), 10, 250), (Color32{0, 255, 0, 255}));  // the effect's fill, no quad
}

// Text of the immediate pass is glyphs: lit pixels only inside its rectangle, centred across it, and
// upright, so the bar of a T lies above its stem on the screen.
TEST_F(RendererTest, ImmediateTextIsGlyphsCentredUprightInItsRect) {
    addCamera(Vec3(0, 0, -3), Vec3(0)).backgroundColor = Color::black();
    renderer.immediate().drawText({0, 0, 256, 128}, "T", Color::white(), 96);
    frame();
    const Texture image = screenImage();
    // The minima start past the last pixel and the maxima before the first, so the first lit pixel
    // sets them all and a highest of -1 means that none was lit.
    int lowest = 256, highest = -1, widestRow = -1, widest = 0, left = 256, right = -1;
    for (int y = 0; y < 256; ++y) {
        int lit = 0;
        for (int x = 0; x < 256; ++x) {
            // Edge pixels of a glyph are partly covered; those below half brightness do not count
            // as lit.
            if (pixelAt(image, x, y).r < 128) continue;
            ++lit;
            left = std::min(left, x);
            right = std::max(right, x);
        }
        if (lit == 0) continue;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        // On equal widths the lower row is kept, since rows are visited from the bottom up. This
        // works against the check that the bar is at the top, so it cannot pass by a tie.
        if (lit > widest) widest = lit, widestRow = y;
    }
    ASSERT_GE(highest, 0) << "no glyph was drawn";
    EXPECT_GE(lowest, 128) << "the rectangle is the top half of the screen, rows counted from the bottom";
    EXPECT_GT(widestRow, (lowest + highest) / 2) << "the bar is at the top";
    EXPECT_NEAR((left + right) / 2.0, 128.0, 3.0);
    // The rectangle covers rows 128 to 255 from the bottom, whose middle is about 192. The wide
    // tolerance allows for the letter's place within its line.
    EXPECT_NEAR((lowest + highest) / 2.0, 192.0, 16.0);
    frame();
    EXPECT_EQ(pixelAt(screenImage(), (left + right) / 2, highest), (Color32{0, 0, 0, 255})) << "for one frame";
}

TEST_F(RendererTest, ImmediateQuadsUseTopLeftPixelsAndLastOneFrame) {
    addCamera(Vec3(0, 0, -3), Vec3(0)).backgroundColor = Color::black();
    // 32 rows from the top are rows 224 to 255 counted from the bottom, so (10, 250) lies in the
    // quad and (10, 200) below it.
    renderer.immediate().drawQuad({0, 0, 64, 32}, Color::red());
    // Normalized units are fractions of the screen: 0.5 of 256 starts at column 128 and at row 128
    // from the top.
    renderer.immediate().drawQuad({0.5f, 0.5f, 0.5f, 0.5f}, Color::green(), GuiUnits::Normalized);
    frame();
    Texture image = screenImage();
    EXPECT_EQ(pixelAt(image, 10, 250), (Color32{255, 0, 0, 255}));  // top-left corner, rows counted from the bottom
    EXPECT_EQ(pixelAt(image, 10, 200), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(pixelAt(image, 250, 10), (Color32{0, 255, 0, 255}));  // bottom-right quarter
    // Nothing is queued again before this frame, so the corner returns to the background.
    frame();
    EXPECT_EQ(pixelAt(screenImage(), 10, 250), (Color32{0, 0, 0, 255}));
}

// Lit only by a point light: bright below it, black past its range.
TEST_F(RendererTest, PointLightsFadeToNothingAtTheirRange) {
    // Without ambient light, whatever brightness the plane shows comes from the bulb.
    renderer.ambient = Color::black();
    addBox(Vec3(0), Color::white(), "lit").mesh = "Plane";
    SceneObject& bulb = scene().createObject("Bulb");
    bulb.transform().setPosition(Vec3(0, 0.5f, 0));
    auto& light = bulb.addComponent<Light>();
    light.lightType = LightType::Point;
    light.range = 2.0f;
    light.intensity = 2.0f;
    addCamera(Vec3(0, 6, 0), Vec3(0)).backgroundColor = Color::blue();
    frame();
    // 128 pixels are tan(30°) x 6 m on the plane.
    const Texture image = screenImage();
    // The scale is about 37 pixels a metre. Row 84 is 44 pixels, or 1.2 m, from the centre and
    // about 1.3 m from the bulb, within its range of 2.
    const uint8_t below = pixelAt(image, 128, 128).r, nearTheEdge = pixelAt(image, 128, 84).r;
    EXPECT_GT(below, 200);
    EXPECT_GT(nearTheEdge, 0);
    EXPECT_LT(nearTheEdge, below / 2);
    // Row 20 is 108 pixels, or 2.9 m, out and past the range. Black rather than the blue
    // background shows that the plane is drawn there but unlit.
    EXPECT_EQ(pixelAt(image, 128, 20), (Color32{0, 0, 0, 255}));
}

// The two shaders take the same three lengths under different property names, so one set of
// numbers serves both.
struct RingCase {
    const char* shader;
    const char* inner;
    const char* outer;
    const char* distance;
};

// A ring of diameters 0.5 and 1 m, 2 m ahead of the camera: 128 pixels are tan(30°) x 2 m there. A
// wall 1 m ahead does not hide it.
TEST_F(RendererTest, RingShadersPlaceTheRingFromTheirPropertiesOverTheView) {
    const RingCase cases[] = {{"reticle", "_InnerDiameter", "_OuterDiameter", "_DistanceInMeters"},
                              {"ring_overlay", "_InnerRing", "_OuterRing", "_Distance"}};
    Camera& camera = addCamera(Vec3(0), Vec3(0, 0, 1));
    addBox(Vec3(0, 0, 1), Color::red()).transform().setLocalScale(Vec3(10, 10, 0.1f));
    for (const RingCase& c : cases) {
        SCOPED_TRACE(c.shader);
        auto& ring = camera.object().addComponent<MeshRenderer>();
        ring.mesh = "Ring";
        auto material = std::make_shared<Material>(c.shader);
        material->setFloat(c.inner, 0.5f);
        material->setFloat(c.outer, 1.0f);
        material->setFloat(c.distance, 2.0f);
        ring.setSharedMaterial(material);
        frame();
        const Texture image = screenImage();
        // 128 / (0.577 x 2) is about 110.8, cut to 110.
        const int pixelsPerMetre = static_cast<int>(128.0f / (std::tan(glm::radians(30.0f)) * 2.0f));
        EXPECT_EQ(pixelAt(image, 128, 128), (Color32{255, 0, 0, 255}));
        // 3/8 m is 41 pixels and lies midway between the radii of 0.25 and 0.5 m, so it hits the
        // ring. The centre lies in the hole and 6/8 m beyond the outer edge; both show the wall.
        EXPECT_EQ(pixelAt(image, 128 + pixelsPerMetre * 3 / 8, 128), (Color32{255, 255, 255, 255}));
        EXPECT_EQ(pixelAt(image, 128, 128 - pixelsPerMetre * 3 / 8), (Color32{255, 255, 255, 255}));
        EXPECT_EQ(pixelAt(image, 128 + pixelsPerMetre * 6 / 8, 128), (Color32{255, 0, 0, 255}));
        // Removed before the next shader's turn, otherwise this ring would stay in view and could
        // pass for the other one.
        scene().destroyImmediate(ring);
    }
}

TEST_F(RendererTest, MainTextureFilesAndModelMaterialsBecomeTextures) {
    const ScratchFolder folder("checker");
    const std::filesystem::path file = folder.path() / "checker.png";
    const unsigned char topRedBottomGreen[] = {255, 0, 0, 255, 0, 255, 0, 255};
    // One pixel wide, two high, four channels and a stride of 4 bytes. The function returns 0 when
    // it cannot write.
    ASSERT_NE(stbi_write_png(file.string().c_str(), 1, 2, 4, topRedBottomGreen, 4), 0);
    MeshRenderer& quad = addBox(Vec3(0), Color::white(), "unlit_texture");
    quad.mesh = "Quad";
    quad.mainTexture.path = file;
    ASSERT_TRUE(quad.sharedMaterial().mainTexture());
    // PNG rows start at the top and texture rows at the bottom, so the file's first pixel, the red
    // one, is found at row 1.
    EXPECT_EQ(quad.sharedMaterial().mainTexture()->getPixel(0, 1), (Color32{255, 0, 0, 255}));

    MeshRenderer& model = addBox(Vec3(0), Color::white(), "lit");
    model.model.path = "tests/render/data/triangle.gltf";
    // The model file supplies this colour; the white passed to addBox() does not replace it.
    EXPECT_EQ(model.sharedMaterial().color(), (Color{0.5f, 0.25f, 1.0f, 1.0f}));
    ASSERT_TRUE(model.sharedMaterial().mainTexture());
    EXPECT_EQ(model.sharedMaterial().mainTexture()->size(), (PixelSize{1, 2}));
}

TEST_F(RendererTest, AnUnreadableTextureFileIsLoggedWithItsName) {
    LogCapture log(world.log());
    MeshRenderer& quad = addBox(Vec3(0), Color::white(), "unlit_texture");
    // A file that exists but holds no image, so the failure comes from decoding and not from
    // opening.
    quad.mainTexture.path = "tests/render/data/broken.gltf";
    EXPECT_FALSE(quad.sharedMaterial().mainTexture());
    EXPECT_EQ(log.texts(LogLevel::Error),
              std::vector<std::string>{
                  "image \"tests/render/data/broken.gltf\" is not an image this build can decode"});
}

TEST_F(RendererTest, AChangedMeshIsUploadedAgain) {
    addCamera(Vec3(0, 0, -3), Vec3(0));
    auto mesh = std::make_shared<Mesh>(makeQuad());
    // The object's colour is white, so the vertex colours appear unchanged on the screen.
    mesh->setColors(std::vector<Color>(mesh->vertexCount(), Color::red()));
    addBox(Vec3(0), Color::white()).setMesh(mesh);
    frame();
    EXPECT_EQ(pixelAt(screenImage(), 128, 128), (Color32{255, 0, 0, 255}));
    // Changes the same Mesh object that the component holds, without another setMesh(). The
    // renderer has to notice the change in the mesh itself, or it would go on drawing the red copy
    // it uploaded.
    mesh->setColors(std::vector<Color>(mesh->vertexCount(), Color::green()));
    frame();
    EXPECT_EQ(pixelAt(screenImage(), 128, 128), (Color32{0, 255, 0, 255}));
}

TEST_F(RendererTest, AMeshThatCannotBeDrawnIsReportedOncePerChange) {
    LogCapture log(world.log());
    addCamera(Vec3(0, 0, -3), Vec3(0));
    auto mesh = std::make_shared<Mesh>(makeQuad());
    // The quad has vertices 0 to 3, so index 9 would make the GPU read past the vertex data.
    mesh->setIndices({0, 1, 9});
    addBox(Vec3(0), Color::white()).setMesh(mesh);
    frame();
    // The mesh has not changed since the first frame, so the second must not log it again.
    frame();
    EXPECT_EQ(log.texts(LogLevel::Error),
              std::vector<std::string>{"mesh \"Quad\" cannot be drawn: index 9 past the last of 4 vertices"});
}

TEST_F(RendererTest, AShaderThatDoesNotLoadIsReportedOnce) {
    LogCapture log(world.log());
    addCamera(Vec3(0, 0, -3), Vec3(0));
    addBox(Vec3(0), Color::red(), "no_such_shader");
    frame();
    // The same shader name is met again here, and the failure must not be logged a second time.
    frame();
    const auto errors = log.texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no_such_shader"), std::string::npos) << errors[0];
}

TEST_F(RendererTest, SceneFilesSetTheRenderComponentsFields) {
    // Has to come before loading, so that the component names in the scene text can be resolved to
    // types.
    registerRenderTypes(world.types());
    SceneLoadResult loaded = loadSceneText(world, R"({"objects": [
        {"name": "Eye", "tag": "MainCamera", "position": [0, 0, -3], "components": [
            {"type": "Camera", "fieldOfView": 40, "clearFlags": "SolidColor", "backgroundColor": "#0000ffff",
             "rect": [0, 0, 1, 1], "depth": 2}]},
        {"name": "Sun", "components": [{"type": "Light", "lightType": "Point", "range": 4, "intensity": 2}]},
        {"name": "Ball", "components": [{"type": "MeshRenderer", "mesh": "Sphere", "shader": "unlit_color",
                                          "color": [1, 0, 0]}]},
        {"name": "Sign", "position": [0, 1, 0], "components": [
            {"type": "TextLabel", "text": "Caja", "font": "fonts/DejaVuSans.ttf", "size": 0.2, "alignment": "Right"}]}
    ]})",
                                           "scenes/RenderTest.json");
    // Stops here on an error, before the loaded scene is moved into the world and looked up by
    // name.
    ASSERT_EQ(loaded.error, "");
    world.replaceScene(std::move(loaded.scene));
    Camera* camera = Camera::main(scene());
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->fieldOfView, 40);
    EXPECT_EQ(camera->depth, 2);
    EXPECT_EQ(scene().find("Ball")->getComponent<MeshRenderer>()->mesh, "Sphere");
    EXPECT_EQ(scene().find("Sun")->getComponent<Light>()->lightType, LightType::Point);
    EXPECT_EQ(scene().find("Sign")->getComponent<TextLabel>()->alignment, TextAlignment::Right);
    frame();
    const Texture image = screenImage();
    // The ball has no position in the file and appears at the origin, where the eye at z = -3
    // looks. The corner shows the background colour read from the file.
    EXPECT_EQ(pixelAt(image, 128, 128), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(image, 2, 2), (Color32{0, 0, 255, 255}));
}

}  // namespace

TEST_F(RendererTest, AMirroredMeshStillShowsItsFrontFaces) {
    Camera& camera = addCamera(Vec3(0, 0, -3), Vec3(0));
    camera.backgroundColor = Color::black();
    SceneObject& quad = scene().createObject("Quad");
    auto& mesh = quad.addComponent<MeshRenderer>();
    mesh.mesh = "Quad";
    mesh.shader = "unlit_color";
    mesh.color = Color::white();
    // A negative scale on one axis reverses the winding on the screen. The renderer has to allow
    // for that when it culls back faces, or the quad would vanish and leave black.
    for (const Vec3& scale : {Vec3(1, 1, 1), Vec3(-1, 1, 1), Vec3(1, -1, 1)}) {
        quad.transform().setLocalScale(scale);
        frame();
        EXPECT_EQ(pixelAt(screenImage(), 128, 128), (Color32{255, 255, 255, 255})) << "scale x " << scale.x;
    }
}

// A box behind a wall: hidden in the scene, drawn over it when marked, and a box over the scene still
// hides another one over the scene behind it.
TEST_F(RendererTest, WhatIsOverTheSceneIsDrawnOverItAndHidesOnlyItself) {
    addCamera(Vec3(0, 0, -3), Vec3(0)).backgroundColor = Color::black();
    // The wall stands between the camera at z = -3 and the box at the origin, and covers the
    // centre of the view.
    addBox(Vec3(0, 0, -1.5f), Color::green()).transform().setLocalScale(Vec3(4, 4, 0.1f));
    MeshRenderer& behind = addBox(Vec3(0), Color::red());
    frame();
    EXPECT_EQ(pixelAt(screenImage(), 128, 128), (Color32{0, 255, 0, 255})) << "the wall hides the box";
    behind.overScene = true;
    frame();
    EXPECT_EQ(pixelAt(screenImage(), 128, 128), (Color32{255, 0, 0, 255})) << "over the scene, the box shows";
    // At three times the size its front face is at z = 0.1, behind the red box's front at -0.5.
    // Marked objects therefore have to be depth-tested against each other while ignoring the
    // wall's depth.
    MeshRenderer& further = addBox(Vec3(0, 0, 1.6f), Color::blue());
    further.transform().setLocalScale(Vec3(3));
    further.overScene = true;
    frame();
    const Texture image = screenImage();
    EXPECT_EQ(pixelAt(image, 128, 128), (Color32{255, 0, 0, 255})) << "the nearer box over the scene stays in front";
    // 88 pixels below the centre is about 1.2 m at the blue front face, inside its half-width of
    // 1.5 m, but about 1 m at the red one, beyond its 0.5 m.
    EXPECT_EQ(pixelAt(image, 128, 40), (Color32{0, 0, 255, 255})) << "the further one shows round it, over the wall";
}

// Four samples a pixel: the edge of a tilted square has pixels between its colour and the background's.
TEST_F(RendererTest, TheScreenIsMultisampled) {
    addCamera(Vec3(0, 0, -3), Vec3(0)).backgroundColor = Color::black();
    // Tilted edges cut through pixels at varying places. Upright ones could fall on pixel borders
    // and give no blended pixels even with multisampling.
    addBox(Vec3(0), Color::white()).transform().setEulerAngles(Vec3(0, 0, 20));
    frame();
    ASSERT_TRUE(renderer.screen());
    // A device with a lower limit gets what it offers, as with any render target.
    EXPECT_EQ(renderer.screen()->samples(), std::min(4, context().limits().maxSamples));
    const Texture image = screenImage();
    int between = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const uint8_t r = pixelAt(image, x, y).r; r > 20 && r < 235) ++between;
    // With a single sample no blending is expected, so the count is checked only when the device
    // multisamples.
    if (renderer.screen()->samples() > 1) {
        EXPECT_GT(between, 100);
    }
}
