/*
 * Runs the static Heatmap operations against a real scene: making the image, showing it on a
 * plane, destroying both, taking a screenshot and measuring the world's bounds. The usual path is
 * CreateHeatmap, which returns a texture as large as the camera's pixel rectangle, then
 * CreateRenderPlane, which hands that texture to the plane's material. Heatmap::projectionPlane is
 * static and shared by all these calls, so the fixture clears it around each test. Failures are
 * read from the captured log or, for Screenshot, from the returned text. The expected sizes rest
 * on a screen of 256 by 256 pixels.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "heatmap/Heatmap.h"
#include "heatmap/HeatmapImage.h"
#include "heatmap/HeatmapLogTexts.h"
#include "tests/ReadImage.h"
#include "tests/ScratchFolder.h"
#include "tests/render/SceneRenderTest.h"

using engine::LogLevel;
using engine::Vec3;
using engine::render::Camera;
using engine::render::MeshRenderer;
using engine::render::Texture;
using heatmap::Heatmap;

namespace {

struct HeatmapSceneTest : SceneRenderTest {
    ScratchFolder scratch{"heatmap-scene"};
    // The base class is built before its members, so world already exists when the capture
    // attaches to its log.
    engine::LogCapture log{world.log()};

    void SetUp() override {
        SceneRenderTest::SetUp();
        // The plane is static state that outlives a test. A leftover one would be taken for a
        // caller's own plane and reused instead of a new one being made.
        Heatmap::projectionPlane.reset();
    }
    void TearDown() override {
        // Cleared while the scene still exists, before the base class takes it down.
        Heatmap::projectionPlane.reset();
        SceneRenderTest::TearDown();
    }

    // Call this before anything that needs a pixel size; the reference stays useful for changing
    // the rectangle or the background afterwards.
    Camera& camera() {
        Camera& c = addCamera({0, 0, -5}, {0, 0, 0});
        frame();  // the renderer gives the camera the screen's size
        return c;
    }

    // Needs a plane with a MeshRenderer, so call it only after CreateRenderPlane has succeeded.
    // The returned pointer shares ownership: keeping it would hold the texture alive and spoil the
    // expired() checks.
    std::shared_ptr<Texture> shownImage() {
        return Heatmap::projectionPlane->getComponent<MeshRenderer>()->sharedMaterial().mainTexture();
    }

    // The temporary stream closes at the end of the statement, so the file is complete on return.
    void touch(const std::filesystem::path& file) { std::ofstream(file) << "taken"; }
};

constexpr Vec3 kPoints[] = {{10, 20, 0}, {128.5f, 128.5f, 0}};

}  // namespace

TEST_F(HeatmapSceneTest, WithoutACameraEachOperationStopsWithItsOwnMessage) {
    EXPECT_EQ(Heatmap::CreateHeatmap(world, kPoints, nullptr, 40), nullptr);
    EXPECT_EQ(log.texts(LogLevel::Warning), std::vector<std::string>{heatmap::log_texts::kNoCameraEmptyTexture});
    log.clear();
    // Counted before the two calls that follow, so that a plane or a helper camera left behind by
    // either would show.
    const size_t objects = scene().objectCount();
    Heatmap::CreateRenderPlane(world, nullptr);
    EXPECT_EQ(log.texts(LogLevel::Warning), std::vector<std::string>{heatmap::log_texts::kNoCameraNoPlane});
    EXPECT_FALSE(Heatmap::projectionPlane);
    log.clear();
    // Unlike the two operations above, Screenshot reports only through its return value and leaves
    // the log empty.
    EXPECT_EQ(Heatmap::Screenshot(world, (scratch.path() / "shot.png").string()), "Error!  No camera found.");
    EXPECT_TRUE(log.entries().empty());
    // A frame runs first, so that work put off until the next frame is counted too.
    frame();
    EXPECT_EQ(scene().objectCount(), objects);
    EXPECT_TRUE(std::filesystem::is_empty(scratch.path()));
}

TEST_F(HeatmapSceneTest, TheImageIsAsLargeAsTheCamerasPixelRectangle) {
    Camera& c = camera();
    // Half the width and a quarter of the height of the 256-pixel screen give 128 by 64.
    c.rect = {0, 0, 0.5f, 0.25f};
    const auto image = Heatmap::CreateHeatmap(world, kPoints, &c, 40);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), 128);
    EXPECT_EQ(image->height(), 64);
    EXPECT_TRUE(std::ranges::equal(image->getPixels(), heatmap::heatmapImage(kPoints, {128, 64}, 40).pixels));
}

TEST_F(HeatmapSceneTest, ShowingAgainReplacesAndReleasesTheImageOnTheSamePlane) {
    Camera& c = camera();
    auto shown = Heatmap::CreateHeatmap(world, kPoints, nullptr, 40);
    const std::weak_ptr<Texture> first = shown;
    // The test's own pointer is moved away, so from here on the weak pointer shows whether the
    // plane's side still holds the image.
    Heatmap::CreateRenderPlane(world, std::move(shown));
    ASSERT_TRUE(Heatmap::projectionPlane);
    ASSERT_FALSE(first.expired()) << "the plane holds the image";
    engine::SceneObject* plane = Heatmap::projectionPlane.get();
    EXPECT_EQ(plane->name(), "ProjectionPlane");
    EXPECT_EQ(shownImage(), first.lock());
    EXPECT_EQ(world.resources().load<engine::render::Material>("UnlitMaterial")->mainTexture(), first.lock())
        << "the image is set on the shared resource itself";

    auto second = Heatmap::CreateHeatmap(world, kPoints, &c, 10);
    // Passed as a copy this time, because second is compared again below.
    Heatmap::CreateRenderPlane(world, second);
    EXPECT_EQ(Heatmap::projectionPlane.get(), plane);
    EXPECT_EQ(shownImage(), second);
    EXPECT_TRUE(first.expired()) << "the image shown before is released";
    frame();
    // The streamed text is evaluated only when the check fails, so indexing the empty list never
    // happens on a pass.
    EXPECT_TRUE(log.entries().empty()) << log.texts()[0];
}

TEST_F(HeatmapSceneTest, TheOwnPlaneCoversTheView) {
    camera();
    Heatmap::CreateRenderPlane(world, Heatmap::CreateHeatmap(world, kPoints, nullptr, 40));
    const engine::Bounds box = Heatmap::projectionPlane->getComponent<MeshRenderer>()->bounds();
    const Camera& c = *Camera::main(scene());
    // The box's low corner must land on the left edge of the screen and its high corner on the top
    // edge, each within half a pixel.
    EXPECT_NEAR(c.worldToScreenPoint(box.min()).x, 0.0f, 0.5f);
    EXPECT_NEAR(c.worldToScreenPoint(box.max()).y, 256.0f, 0.5f);
    EXPECT_GT(c.worldToScreenPoint(box.center).z, c.nearClipPlane) << "in front of the near plane";
}

TEST_F(HeatmapSceneTest, ACallersPlaneIsUsedAndDestroyingRemovesPlaneAndImage) {
    camera();
    engine::SceneObject& own = scene().createObject("Floor plan");
    own.addComponent<MeshRenderer>().mesh = "Plane";
    Heatmap::projectionPlane = &own;
    auto shown = Heatmap::CreateHeatmap(world, kPoints, nullptr, 40);
    const std::weak_ptr<Texture> image = shown;
    Heatmap::CreateRenderPlane(world, std::move(shown));
    EXPECT_EQ(Heatmap::projectionPlane.get(), &own);
    EXPECT_EQ(shownImage(), image.lock());
    EXPECT_FALSE(image.expired());

    // A Ref turns false once its object is gone. After the next call the plain reference own
    // dangles, so only this handle may be asked.
    const engine::Ref<engine::SceneObject> plane = &own;
    Heatmap::DestroyHeatmapObjects();
    EXPECT_FALSE(plane) << "destroyed at once";
    EXPECT_FALSE(Heatmap::projectionPlane);
    EXPECT_TRUE(image.expired());
    Heatmap::DestroyHeatmapObjects();  // nothing left: nothing happens

    Heatmap::CreateRenderPlane(world, Heatmap::CreateHeatmap(world, kPoints, nullptr, 40));
    ASSERT_TRUE(Heatmap::projectionPlane) << "a new plane after the old one was destroyed";
    EXPECT_EQ(Heatmap::projectionPlane->name(), "ProjectionPlane");
}

TEST_F(HeatmapSceneTest, AMissingUnlitMaterialIsOneError) {
    camera();
    // The scratch folder is empty, so the material cannot be found there. The image itself is
    // still made; only showing it fails.
    world.resources().setDirectory(scratch.path());
    Heatmap::CreateRenderPlane(world, Heatmap::CreateHeatmap(world, kPoints, nullptr, 40));
    EXPECT_EQ(log.texts(LogLevel::Error), std::vector<std::string>{heatmap::log_texts::kNoUnlitMaterial});
    EXPECT_FALSE(Heatmap::projectionPlane);
}

TEST_F(HeatmapSceneTest, FreeScreenshotNames) {
    // Each round puts the next number before every ".png" of the previous try, not of the name
    // asked for. With shot.png and shot1.png taken, the tries are shot.png, shot1.png, shot12.png.
    // Without a ".png" the number is appended: shot, shot1, shot12.
    const struct {
        const char* name;
        std::vector<std::string> taken;
        std::string asked;
        std::string chosen;
    } cases[] = {
        {"free at once", {}, "shot.png", "shot.png"},
        {"taken once", {"shot.png"}, "shot.png", "shot1.png"},
        {"numbers accumulate", {"shot.png", "shot1.png"}, "shot.png", "shot12.png"},
        {"and again", {"shot.png", "shot1.png", "shot12.png"}, "shot.png", "shot123.png"},
        {"every .png is numbered", {"a.png.png"}, "a.png.png", "a1.png1.png"},
        {"no .png: the number goes at the end", {"shot", "shot1"}, "shot", "shot12"},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so the names taken in one do not block the next.
        ScratchFolder folder("free-name");
        for (const std::string& name : c.taken) touch(folder.path() / name);
        EXPECT_EQ(Heatmap::freeScreenshotPath((folder.path() / c.asked).string()), (folder.path() / c.chosen).string())
            << c.name;
    }
}

// The chosen camera need not be tagged "MainCamera": its view is the one captured, and the path comes
// back once the file is there.
TEST_F(HeatmapSceneTest, AScreenshotLeavesOnlyItsCameraEnabledAndWritesItsViewAtFourTimesTheScreen) {
    Camera& other = camera();
    // The two cameras clear to different colours, so one pixel tells whose view was captured.
    other.backgroundColor = engine::Color::red();
    engine::SceneObject& side = scene().createObject("Side");
    side.transform().setPosition({0, 0, -3});
    Camera& chosen = side.addComponent<Camera>();
    chosen.backgroundColor = engine::Color::green();
    touch(scratch.path() / "shot.png");
    const std::string path = Heatmap::Screenshot(world, (scratch.path() / "shot.png").string(), &chosen);
    EXPECT_EQ(path, (scratch.path() / "shot1.png").string());
    EXPECT_FALSE(other.isEnabled());
    EXPECT_TRUE(chosen.isEnabled());
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    const codec::Image image = readImageOrFail(path);
    // Four times the 256-pixel screen in both directions.
    EXPECT_EQ(image.width, 1024);
    EXPECT_EQ(image.height, 1024);
    // Bytes are in blue, green, red order: index 1 is green and index 2 is red, which would be 255
    // had the other camera been captured.
    EXPECT_EQ(image.row(0)[1], 255) << "the chosen camera's green background";
    EXPECT_EQ(image.row(0)[2], 0);
    frame();
    EXPECT_FALSE(other.isEnabled()) << "the other cameras stay disabled";
    EXPECT_TRUE(log.texts(LogLevel::Error).empty());
}

TEST_F(HeatmapSceneTest, AScreenshotThatCannotBeWrittenReturnsAnErrorNamingTheFile) {
    Camera& c = camera();
    // The folder "missing" is never made, and Screenshot does not create it.
    const std::string path = (scratch.path() / "missing" / "shot.png").string();
    const std::string result = Heatmap::Screenshot(world, path, &c);
    EXPECT_TRUE(result.starts_with("Error!  Screenshot not written: " + path)) << result;
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(HeatmapSceneTest, WorldBoundsSpanEveryVertexOfActiveObjects) {
    EXPECT_EQ(Heatmap::WorldBounds(world).center, Vec3(0.0f));
    EXPECT_EQ(Heatmap::WorldBounds(world).size(), Vec3(0.0f)) << "no meshes: the all-zero box";

    engine::SceneObject& cube = scene().createObject("Cube");
    cube.addComponent<MeshRenderer>();
    cube.transform().setPosition({1, 2, 3});
    cube.transform().setLocalScale({2, 2, 2});
    engine::SceneObject& child = scene().createObject("Child", &cube);
    child.addComponent<MeshRenderer>();
    // The position is in world space, but the parent's scale of 2 still applies, so the child
    // spans 9 to 11 in x.
    child.transform().setPosition({10, 2, 3});
    engine::SceneObject& hidden = scene().createObject("Hidden");
    hidden.addComponent<MeshRenderer>();
    // Were the inactive object counted, the box would start near x = -50 instead of 0.
    hidden.transform().setPosition({-50, 0, 0});
    hidden.setActive(false);
    const size_t objects = scene().objectCount();

    const engine::Bounds box = Heatmap::WorldBounds(world);
    // The cube of side 2 around (1, 2, 3) spans (0, 1, 2) to (2, 3, 4); the child only pushes the
    // high x to 11.
    EXPECT_EQ(box.min(), Vec3(0, 1, 2));
    EXPECT_EQ(box.max(), Vec3(11, 3, 4));
    EXPECT_EQ(scene().objectCount(), objects);
    EXPECT_EQ(child.parent(), &cube);
}
