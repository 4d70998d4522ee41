/*
 * Drives the click demo through simulated mouse input, frame by frame, and reads the result from
 * its markers, the static heatmap plane, the log and the files it writes. A click first has to
 * miss the two on-screen buttons; only then may it hit geometry, leave a marker and rebuild the
 * heatmap. The component takes its settings in its first frame, so tests that depend on them set
 * them before that frame runs. Screenshots use relative paths, so the fixture changes the working
 * folder and restores it afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/BoxCollider.h"
#include "engine/Log.h"
#include "engine/render/MeshRenderer.h"
#include "heatmap/Heatmap.h"
#include "heatmap/MouseClickDemo.h"
#include "tests/ReadImage.h"
#include "tests/ScratchFolder.h"
#include "tests/render/SceneRenderTest.h"

using engine::Vec2;
using engine::Vec3;
using heatmap::Heatmap;
using heatmap::MouseClickDemo;

namespace {

// A camera 5 m in front of a wall whose face is at z = -0.5, on a 256 x 256 screen. The test runs in
// a scratch working folder, where the screenshots' Assets folder lands.
struct MouseClickDemoTest : SceneRenderTest {
    engine::render::Camera& view = addCamera({0, 0, -5}, {0, 0, 0});
    MouseClickDemo* demo = nullptr;
    ScratchFolder scratch{"mouse-click-demo"};
    // Read while the fixture is constructed, before SetUp changes the folder; TearDown depends on
    // it to return.
    std::filesystem::path previous = std::filesystem::current_path();
    engine::LogCapture log{world.log()};

    void SetUp() override {
        SceneRenderTest::SetUp();
        std::filesystem::current_path(scratch.path());
        Heatmap::projectionPlane.reset();
        engine::SceneObject& wall = scene().createObject("Wall");
        wall.addComponent<engine::BoxCollider>().size = {100, 100, 1};
    }
    void TearDown() override {
        Heatmap::projectionPlane.reset();
        // Done while the scratch folder still exists: members are destroyed after TearDown, and
        // the process should not be inside a folder about to go.
        std::filesystem::current_path(previous);
        SceneRenderTest::TearDown();
    }

    // The flag is set before the frame that starts the component. The demo pointer refers to the
    // newest one started.
    MouseClickDemo& start(bool cubes = false) {
        demo = &scene().createObject("Demo").addComponent<MouseClickDemo>();
        demo->createPrimitive = cubes;
        frame();
        return *demo;
    }

    // Takes two frames, one with the button down and one with it up. Without the release, a second
    // click would look like a button still held and not like a new press.
    void click(Vec2 at) {
        world.input().next().mousePosition = at;
        world.input().next().mouseButtons[0] = true;
        frame();
        world.input().next().mouseButtons[0] = false;
        frame();
    }
};

}  // namespace

TEST_F(MouseClickDemoTest, AClickOnGeometryLeavesAMarkerAndRebuildsTheHeatmap) {
    start();
    click({128, 128});
    ASSERT_EQ(demo->markers().size(), 1u);
    const engine::SceneObject& marker = *demo->markers()[0];
    EXPECT_NEAR(marker.transform().position().z, -0.5f, 1e-4f);
    EXPECT_EQ(marker.parent()->name(), "Markers");
    ASSERT_TRUE(Heatmap::projectionPlane);
    EXPECT_NE(Heatmap::projectionPlane->getComponent<engine::render::MeshRenderer>()->sharedMaterial().mainTexture(),
              nullptr);
    // With the wall gone the same click has nothing to hit, so the count must stay at 1.
    scene().destroyImmediate(*scene().find("Wall"));
    click({128, 128});
    EXPECT_EQ(demo->markers().size(), 1u) << "a click that hits nothing adds nothing";
}

TEST_F(MouseClickDemoTest, ClicksOnTheButtonsNeverReachTheGeometry) {
    const struct {
        const char* name;
        // Mouse positions count from the bottom of the screen and buttons from the top, hence 256
        // minus the distance. The Screenshot button covers 40 to 70 from the top and x from 5 to
        // 105, so 71 down and x = 106 are each one pixel outside, while x = 105 still belongs to
        // Reset.
        Vec2 at;
        size_t markers;
    } cases[] = {
        {"inside Reset", {50, 256 - 20}, 0},          {"on Reset's top edge", {105, 256 - 5}, 0},
        {"inside Screenshot", {20, 256 - 55}, 0},     {"just below Screenshot", {50, 256 - 71}, 1},
        {"right of the buttons", {106, 256 - 20}, 1},
    };
    for (const auto& c : cases) {
        // Each case gets a demo of its own, destroyed at the end of the loop body, so marker
        // counts start at 0 and an earlier demo does not react to the next click.
        MouseClickDemo& d = start();
        world.input().next().mousePosition = c.at;
        world.input().next().mouseButtons[0] = true;
        frame();
        EXPECT_EQ(d.markers().size(), c.markers) << c.name;
        world.input().next().mouseButtons[0] = false;
        frame();
        scene().destroyImmediate(d.object());
    }
    const engine::render::GuiRect screen = MouseClickDemo::GUIToScreenRect({5, 40, 100, 30}, 256);
    // The rectangle's bottom edge counted from the bottom of the screen: 256 - 40 - 30 = 186.
    EXPECT_EQ(screen.y, 186.0f);
}

TEST_F(MouseClickDemoTest, ResetRemovesMarkersAndHeatmapAndTheNextClickMakesANewPlane) {
    start(true);
    click({128, 128});
    click({128, 128});
    ASSERT_EQ(demo->markers().size(), 2u);
    // The first cube is centred on the wall's face at -0.5 and reaches half a unit toward the
    // camera, to -1.0.
    EXPECT_NEAR(demo->markers()[1]->transform().position().z, -1.0f, 1e-4f) << "the second hit is on the first cube";
    // References taken before the reset: they turn false when their objects are destroyed, which
    // an emptied marker list alone would not prove.
    const engine::Ref<engine::SceneObject> first = demo->markers()[0];
    const engine::Ref<engine::SceneObject> plane = Heatmap::projectionPlane;
    // Switched on only after the demo has started, so it places no markers here; it is there to
    // see that Reset switches it off.
    demo->usePresetCoordinates = true;

    click({50, 256 - 20});
    EXPECT_TRUE(demo->markers().empty());
    EXPECT_FALSE(first);
    EXPECT_FALSE(plane);
    EXPECT_FALSE(demo->usePresetCoordinates);
    EXPECT_NE(scene().find("Markers"), nullptr) << "the markers' parent stays";

    click({128, 128});
    ASSERT_TRUE(Heatmap::projectionPlane);
    EXPECT_NE(Heatmap::projectionPlane, plane);
}

TEST_F(MouseClickDemoTest, TheScreenshotGoesToTheFirstFreeNumberCheckingOneAFrame) {
    std::filesystem::create_directories("Assets");
    // Numbers 0 and 1 are occupied, so the search has to pass over two names before it finds 2
    // free.
    std::ofstream("Assets/Screenshot0.png") << "taken";
    std::ofstream("Assets/Screenshot1.png") << "taken";
    engine::render::Camera& other = addCamera({0, 0, -6}, {0, 0, 0});
    start();
    demo->camera = &view;

    click({50, 256 - 55});
    // The click has already used two frames, which are enough for number 0, as the next test
    // shows. Number 1 takes this third frame and number 2 the fourth.
    frame();
    const bool afterOne = std::filesystem::exists("Assets/Screenshot2.png");
    frame();
    const bool afterTwo = std::filesystem::exists("Assets/Screenshot2.png");
    EXPECT_FALSE(afterOne);
    EXPECT_TRUE(afterTwo) << "two frames after the click: one name checked per frame";
    EXPECT_TRUE(view.isEnabled());
    EXPECT_FALSE(other.isEnabled()) << "only the screenshot camera stays enabled";
}

// The camera is not the main one: its view is the one saved. The Assets folder is made where it is
// missing; where it cannot be, the screenshot is one error line naming the file.
TEST_F(MouseClickDemoTest, TheScreenshotIsOfItsCameraAndOneThatCannotBeWrittenIsOneError) {
    engine::SceneObject& side = scene().createObject("Side");
    side.transform().setPosition({0, 0, -5});
    start().camera = &side.addComponent<engine::render::Camera>();
    click({50, 256 - 55});
    ASSERT_TRUE(std::filesystem::exists("Assets/Screenshot0.png"));
    EXPECT_EQ(readImageOrFail("Assets/Screenshot0.png").width, 1024);
    EXPECT_TRUE(log.texts(engine::LogLevel::Error).empty()) << testing::PrintToString(log.texts());

    // A plain file called Assets prevents a folder of that name from being made, so the next
    // screenshot must fail.
    std::filesystem::remove_all("Assets");
    std::ofstream("Assets") << "a file where the folder should be";
    click({50, 256 - 55});
    // Exactly one: neither the failed folder nor later frames may add further errors.
    ASSERT_EQ(log.texts(engine::LogLevel::Error).size(), 1u);
    const std::string error = log.texts(engine::LogLevel::Error)[0];
    EXPECT_NE(error.find("Assets/Screenshot0.png"), std::string::npos) << error;
}

TEST_F(MouseClickDemoTest, PresetCoordinatesArePlacedAtStart) {
    const std::filesystem::path file = scratch.path() / "preset.txt";
    std::ofstream(file) << "(10.0, 20.0, 0.0)\n(30.0, 40.0, 0.0)\n";
    // Set up by hand and not through start(), because the file and the flag must be in place
    // before the first frame.
    MouseClickDemo& d = scene().createObject("Demo").addComponent<MouseClickDemo>();
    d.presetCoordinatesFile.path = file;
    d.usePresetCoordinates = true;
    frame();
    ASSERT_EQ(d.markers().size(), 2u) << "no marker at (0, 0, 0) for the end of the file";
    EXPECT_EQ(d.markers()[1]->transform().position(), Vec3(30, 40, 0));
    EXPECT_TRUE(Heatmap::projectionPlane);

    // The same file is rewritten with a bad second line. The first demo is still in the scene but
    // has read its points already, so the single error further down comes from the new one.
    std::ofstream(file) << "(1, 2, 3)\n(x, 2, 3)\n";
    MouseClickDemo& bad = scene().createObject("Bad").addComponent<MouseClickDemo>();
    bad.presetCoordinatesFile.path = file;
    bad.usePresetCoordinates = true;
    frame();
    EXPECT_TRUE(bad.markers().empty());
    ASSERT_EQ(log.texts(engine::LogLevel::Error).size(), 1u);
    const std::string error = log.texts(engine::LogLevel::Error)[0];
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
}
