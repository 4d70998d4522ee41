// The view sources: the mono one shows each camera as itself, the side-by-side one the main camera from
// two eyes in the halves of its rect, and a frustum given by tangents reaches the edges of clip space
// where its tangents say; then, on the headless device, the renderer draws what a source gives.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MonoViewSource.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SideBySideViewSource.h"
#include "tests/render/SceneRenderTest.h"

using namespace engine;
using namespace engine::render;

namespace {

void expectSameMatrix(const Mat4& actual, const Mat4& expected) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_FLOAT_EQ(actual[c][r], expected[c][r]) << "column " << c << " row " << r;
}

void expectNear(const Vec3& actual, const Vec3& expected) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "component " << i;
}

struct ViewSourceTest : ::testing::Test {
    World world{{.consoleLog = false}};

    Camera& addCamera(PixelSize display, const Vec4& rect) {
        SceneObject& object = world.scene().createObject("Head");
        object.transform().setPosition(Vec3(1.0f, 1.6f, -2.0f));
        object.transform().setRotation(quatFromEuler(Vec3(10.0f, 90.0f, 0.0f)));
        Camera& camera = object.addComponent<Camera>();
        camera.rect = rect;
        camera.setDisplaySize(display);
        return camera;
    }
};

TEST_F(ViewSourceTest, MonoShowsEveryCameraOnceAsItself) {
    const struct {
        const char* name;
        PixelSize display;
        Vec4 rect;
        bool head;
    } cases[] = {
        {"the main camera on the whole screen", {1280, 720}, {0, 0, 1, 1}, true},
        {"another camera in the right half", {1280, 720}, {0.5f, 0, 0.5f, 1}, false},
        {"an odd screen", {255, 101}, {0, 0, 1, 1}, true},
        {"an empty rect", {1280, 720}, {0.2f, 0.2f, 0, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Camera& camera = addCamera(c.display, c.rect);
        const std::vector<EyeView> views = MonoViewSource().views(camera, c.head);
        ASSERT_EQ(views.size(), 1u);
        EXPECT_EQ(views[0].viewport, camera.pixelRect());
        EXPECT_EQ(views[0].target, nullptr);
        expectSameMatrix(views[0].projection, camera.projectionMatrix(camera.aspect()));
        expectSameMatrix(camera.pose().then(views[0].fromHead).viewMatrix(), camera.worldToCameraMatrix());
    }
}

TEST_F(ViewSourceTest, SideBySideShowsTheMainCameraFromTwoEyesInTheHalvesOfItsRect) {
    const struct {
        const char* name;
        PixelSize display;
        Vec4 rect;
        float ipd;
        PixelRect left, right;
    } cases[] = {
        {"the whole screen", {1280, 720}, {0, 0, 1, 1}, 0.064f, {0, 0, 640, 720}, {640, 0, 640, 720}},
        {"an odd width: the odd pixel goes right",
         {255, 100},
         {0, 0, 1, 1},
         0.064f,
         {0, 0, 127, 100},
         {127, 0, 128, 100}},
        {"a camera in the top right quarter",
         {200, 100},
         {0.5f, 0.5f, 0.5f, 0.5f},
         0.07f,
         {100, 50, 50, 50},
         {150, 50, 50, 50}},
        {"no distance between the eyes", {200, 100}, {0, 0, 1, 1}, 0.0f, {0, 0, 100, 100}, {100, 0, 100, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Camera& camera = addCamera(c.display, c.rect);
        SideBySideViewSource source;
        source.interpupillaryDistance = c.ipd;
        const std::vector<EyeView> views = source.views(camera, true);
        ASSERT_EQ(views.size(), 2u);
        const Vec3 right = camera.transform().right();
        for (const auto& [view, rect, side] :
             {std::tuple{views[0], c.left, -1.0f}, std::tuple{views[1], c.right, 1.0f}}) {
            EXPECT_EQ(view.viewport, rect);
            EXPECT_EQ(view.target, nullptr);
            const Pose eye = camera.pose().then(view.fromHead);
            expectNear(eye.position, camera.transform().position() + right * (side * 0.5f * c.ipd));
            expectNear(eye.rotation * Vec3(0, 0, 1), camera.transform().forward());
            const float aspect = static_cast<float>(rect.width) / static_cast<float>(rect.height);
            expectSameMatrix(view.projection, camera.projectionMatrix(aspect));
        }
        EXPECT_TRUE(source.views(camera, false).empty()) << "other cameras on the screen are left out";
    }
}

TEST(FrustumTest, TangentsReachTheEdgesOfClipSpace) {
    const FrustumTangents frustum{.left = -0.2f, .right = 0.6f, .down = -0.5f, .up = 0.1f};
    const Mat4 projection = projectionOf(frustum, 0.5f, 100.0f);
    const auto ndc = [&](const Vec3& eye) {
        const Vec4 clip = projection * Vec4(eye, 1.0f);
        return Vec3(clip) / clip.w;
    };
    const float z = 7.0f;  // any distance in front
    expectNear(ndc({frustum.left * z, frustum.down * z, z}), Vec3(-1.0f, -1.0f, ndc({0, 0, z}).z));
    expectNear(ndc({frustum.right * z, frustum.up * z, z}), Vec3(1.0f, 1.0f, ndc({0, 0, z}).z));
    EXPECT_NEAR(ndc({0, 0, 0.5f}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(ndc({0, 0, 100.0f}).z, 1.0f, 1e-4f);
}

// A display of the test's own: the main camera through the views it is given; what it is asked is noted.
struct GivenViews final : ViewSource {
    std::vector<EyeView> given;
    std::vector<std::string>* calls = nullptr;

    void frameBegins() override { note("frameBegins"); }
    std::vector<EyeView> views(const Camera&, bool head) override {
        note(head ? "views of the head" : "views");
        return head ? given : std::vector<EyeView>{};
    }
    void frameDrawn() override { note("frameDrawn"); }
    void note(const char* call) const {
        if (calls) calls->emplace_back(call);
    }
};

struct AfterRenderNote : Component {
    std::vector<std::string>* calls = nullptr;
    void afterRender() override { calls->emplace_back("afterRender"); }
};

// A small red box at the origin, seen from half a metre before it.
struct ViewSourceRender : SceneRenderTest {
    Camera& camera = addCamera(Vec3(0, 0, -0.5f), Vec3(0));

    ViewSourceRender() {
        SceneObject& box = scene().createObject("Box");
        box.transform().setLocalScale(Vec3(0.1f));
        auto& mesh = box.addComponent<MeshRenderer>();
        mesh.shader = "unlit_color";
        mesh.color = Color::red();
    }

    static Texture read(RenderTarget& target) {
        Texture image(target.width(), target.height());
        const RenderTargetBinding bound(target);
        image.readPixels({0, 0, target.width(), target.height()});
        return image;
    }
};

// Where the box's pixels lie in an area of a picture, as their mean position from the area's corner.
Vec2 boxCentre(const Texture& image, const PixelRect& area) {
    Vec2 sum(0.0f);
    int count = 0;
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x)
            if (image.getPixel(x, y).r > 200) sum += Vec2(x - area.x, y - area.y), ++count;
    return count ? sum / static_cast<float>(count) : Vec2(-1.0f);
}

TEST_F(ViewSourceRender, SideBySideShowsTheMainCameraFromTwoEyes) {
    renderer.setViewSource(std::make_unique<SideBySideViewSource>());
    frame();
    const Texture image = screenImage();
    const float left = boxCentre(image, {0, 0, 128, 256}).x, right = boxCentre(image, {128, 0, 128, 256}).x;
    ASSERT_GT(left, 0.0f);
    ASSERT_GT(right, 0.0f);
    // The left eye sits left of centre, so it sees the box right of its view's centre, and the other way round.
    EXPECT_GT(left, 64.0f + 2.0f);
    EXPECT_LT(right, 64.0f - 2.0f);

    renderer.setViewSource(std::make_unique<MonoViewSource>());
    frame();
    EXPECT_NEAR(boxCentre(screenImage(), {64, 0, 128, 256}).x, 64.0f, 1.0f);
}

TEST_F(ViewSourceRender, AnAsymmetricFrustumIsHonoured) {
    auto source = std::make_unique<GivenViews>();
    // The view axis a quarter of the way across from the left and three quarters of the way up.
    const FrustumTangents frustum{.left = -0.2f, .right = 0.6f, .down = -0.6f, .up = 0.2f};
    source->given = {{.projection = projectionOf(frustum, 0.3f, 1000.0f), .viewport = {0, 0, 256, 256}}};
    renderer.setViewSource(std::move(source));
    frame();
    const Vec2 centre = boxCentre(screenImage(), {0, 0, 256, 256});
    EXPECT_NEAR(centre.x, 64.0f, 1.5f);
    EXPECT_NEAR(centre.y, 192.0f, 1.5f);
}

// As a headset's runtime gives them: an image for each eye, and the eyes off the head's axis.
TEST_F(ViewSourceRender, ViewsDrawIntoTheirTargetsAndAfterRenderRunsOnEachOnceWithinTheFrame) {
    std::vector<std::string> calls;
    camera.object().addComponent<AfterRenderNote>().calls = &calls;
    RenderTarget leftImage(64, 64), rightImage(64, 64);
    auto source = std::make_unique<GivenViews>();
    source->calls = &calls;
    const Mat4 projection = projectionOf({}, 0.3f, 1000.0f);
    source->given = {{{.position = Vec3(-0.05f, 0, 0)}, projection, &leftImage, {0, 0, 64, 64}},
                     {{.position = Vec3(0.05f, 0, 0)}, projection, &rightImage, {0, 0, 64, 64}}};
    renderer.setViewSource(std::move(source));
    frame();
    // Each eye sees the box off its own axis, towards the other eye: 5 cm at 50 cm is a tenth of the half-width.
    EXPECT_NEAR(boxCentre(read(leftImage), {0, 0, 64, 64}).x, 32.0f + 3.2f, 1.0f);
    EXPECT_NEAR(boxCentre(read(rightImage), {0, 0, 64, 64}).x, 32.0f - 3.2f, 1.0f);
    EXPECT_EQ(screenImage().getPixel(128, 128), (Color32{0, 0, 0, 0})) << "the screen is not the display";
    EXPECT_EQ(calls, (std::vector<std::string>{"frameBegins", "views of the head", "afterRender", "afterRender",
                                               "frameDrawn"}));
}

}  // namespace
