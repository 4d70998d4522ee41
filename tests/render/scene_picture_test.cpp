// Pictures of the scene drawn once from a camera: a floor plan from a scene file with the store's
// top-down pose, the display showing it, the camera switched off, and the errors that leave no picture.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderLogTexts.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/ScenePicture.h"
#include "tests/LoadScene.h"
#include "tests/render/SceneRenderTest.h"

using namespace engine;
using namespace engine::render;

namespace {

struct ScenePictureTest : SceneRenderTest {
    ScenePictureTest() { registerRenderTypes(world.types()); }

    void load(const std::string& text) { ASSERT_EQ(loadScene(world, text, "scenes/PictureTest.json"), ""); }
};

// The store's floor-plan camera: 30 m up over (0, -21), image right = world +z, image up = world -x, so
// world z -45..3 spans the picture's x and world x +12..-12 its y. A red box at x 6, z -9 and a green one at
// x -6, z -33, each 4 m square, sit in opposite quarters; a flip of either axis swaps them.
constexpr const char* kFloorPlan = R"({"objects": [
    {"name": "PlanCamera", "position": [0, 30, -21], "rotation": [90, -90, 0], "components": [
        {"type": "Camera", "orthographic": true, "orthographicSize": 12, "backgroundColor": [0, 0, 1]},
        {"type": "ScenePicture", "width": 1024, "height": 512, "display": "Plan"}]},
    {"name": "Red", "position": [6, 0, -9], "scale": [4, 1, 4], "components": [
        {"type": "MeshRenderer", "shader": "unlit_color", "color": [1, 0, 0]}]},
    {"name": "Green", "position": [-6, 0, -33], "scale": [4, 1, 4], "components": [
        {"type": "MeshRenderer", "shader": "unlit_color", "color": [0, 1, 0]}]},
    {"name": "Plan", "active": false, "components": [
        {"type": "MeshRenderer", "mesh": "Plane", "shader": "unlit_texture"}]}
]})";

// A picture pixel at a world point on the floor of the plan above.
Color32 planPixel(const Texture& picture, float worldX, float worldZ) {
    const float u = (worldZ + 45.0f) / 48.0f, v = (12.0f - worldX) / 24.0f;
    return picture.getPixel(static_cast<int>(u * 1024.0f), static_cast<int>(v * 512.0f));
}

TEST_F(ScenePictureTest, FloorPlanShowsEachBoxWhereItStands) {
    load(kFloorPlan);
    renderer.drawFrames = false;  // as in a headless visit, which still needs its pictures
    auto* picturer = scene().find("PlanCamera")->getComponent<ScenePicture>();
    EXPECT_FALSE(picturer->picture());
    frame();
    const std::shared_ptr<Texture> picture = picturer->picture();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size(), (PixelSize{1024, 512}));

    const Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    EXPECT_EQ(planPixel(*picture, 6, -9), red);
    EXPECT_EQ(planPixel(*picture, 6, -10.8f), red);   // just inside its edge at z -11
    EXPECT_EQ(planPixel(*picture, 6, -11.4f), blue);  // just outside
    EXPECT_EQ(planPixel(*picture, -6, -33), green);
    EXPECT_EQ(planPixel(*picture, -6, -9), blue);
    EXPECT_EQ(planPixel(*picture, 6, -33), blue);
    EXPECT_EQ(planPixel(*picture, 0, -21), blue);
    // Rows come bottom row first: the red box (world x +6, picture's lower half) starts low in the list.
    EXPECT_EQ(picture->getPixels()[128 * 1024 + 768], red);
}

TEST_F(ScenePictureTest, DisplayShowsThePictureAndTheCameraNeverDrawsAgain) {
    load(kFloorPlan);
    auto* camera = scene().find("PlanCamera")->getComponent<Camera>();
    auto* picturer = scene().find("PlanCamera")->getComponent<ScenePicture>();
    auto* display = scene().find("Plan")->getComponent<MeshRenderer>();
    frame();
    ASSERT_TRUE(picturer->picture());
    EXPECT_FALSE(camera->isEnabled());
    // The camera was off before the frame drew: the screen is as it was made.
    EXPECT_EQ(screenImage().getPixel(128, 128), (Color32{0, 0, 0, 0}));
    ASSERT_TRUE(display->hasOwnMaterials());
    EXPECT_EQ(display->material().mainTexture(), picturer->picture());
    EXPECT_FALSE(display->material().blended()) << "a solid picture hides what lies behind its display";
    EXPECT_FALSE(display->sharedMaterial().mainTexture());

    // One picture only: a changed scene and an enabled camera later make no new one.
    const std::shared_ptr<Texture> first = picturer->picture();
    scene().find("Red")->transform().setPosition(Vec3(-6, 0, -9));
    camera->setEnabled(true);
    frame();
    frame();
    EXPECT_EQ(picturer->picture(), first);
    EXPECT_EQ(planPixel(*first, 6, -9), (Color32{255, 0, 0, 255}));
}

struct PictureErrorCase {
    const char* name;
    bool withCamera;
    bool withRenderer;
    int width, height;
    const char* message;
};

const PictureErrorCase kPictureErrors[] = {
    {"NoCamera", false, true, 64, 64, log_texts::kNoPictureCamera},
    {"NoRenderer", true, false, 64, 64, log_texts::kNoPictureRenderer},
    {"NoWidth", true, true, 0, 64, log_texts::kBadPictureSize},
    {"TooTall", true, true, 64, 4097, log_texts::kBadPictureSize},
};

TEST_F(ScenePictureTest, EachErrorIsOneLineNamingTheObjectAndLeavesNoPicture) {
    for (const PictureErrorCase& c : kPictureErrors) {
        SCOPED_TRACE(c.name);
        World bare{{.consoleLog = false}};
        World& into = c.withRenderer ? world : bare;
        LogCapture log(into.log());
        SceneObject& object = into.scene().createObject(c.name);
        Camera* camera = c.withCamera ? &object.addComponent<Camera>() : nullptr;
        auto& picturer = object.addComponent<ScenePicture>();
        picturer.width = c.width;
        picturer.height = c.height;
        into.step(1.0 / 60.0);
        into.step(1.0 / 60.0);
        EXPECT_FALSE(picturer.picture());
        const std::vector<std::string> errors = log.texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        const std::string expected =
            c.message == log_texts::kBadPictureSize
                ? fmt::format(fmt::runtime(c.message), c.name, c.width, c.height, ScenePicture::kMaxSize)
                : fmt::format(fmt::runtime(c.message), c.name);
        EXPECT_EQ(errors[0], expected);
        if (camera) {
            EXPECT_FALSE(camera->isEnabled());
        }
        into.scene().destroyImmediate(object);
    }
}

}  // namespace
