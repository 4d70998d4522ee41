// The click-heatmap scene in a 1280 x 720 view, as `aisle play ClickHeatmap` opens it: it asks for the
// cursor, a click on its shelf leaves a marker and a heatmap stamp at the pixel clicked, and its
// buttons save a screenshot of the view and reset the clicks.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "heatmap/Heatmap.h"
#include "heatmap/MouseClickDemo.h"
#include "platform/MouseCursor.h"
#include "session/Session.h"
#include "tests/ReadImage.h"
#include "tests/ScratchFolder.h"

using engine::Vec2;
using heatmap::Heatmap;

namespace {

// Runs the real scene with headless graphics. SetUp leaves the process in the scratch folder, so
// TearDown has to bring it back; GoogleTest calls TearDown even when an ASSERT in SetUp fails.
class ClickHeatmap : public ::testing::Test {
protected:
    ScratchFolder scratch{"click-heatmap"};
    // Read while the fixture is built, before SetUp changes the working directory.
    std::filesystem::path previous = std::filesystem::current_path();
    std::ostringstream out, err;
    std::unique_ptr<session::Session> session;

    void SetUp() override {
        // The path is made absolute because the working directory changes below; a relative one
        // would then point into the scratch folder.
        session = session::Session::open({.scenesDirectory = std::filesystem::absolute("scenes"),
                                          .graphics = session::Graphics::Headless},
                                         out, err);
        ASSERT_NE(session, nullptr) << err.str();
        ASSERT_TRUE(session->loadScene("ClickHeatmap")) << err.str();
        std::filesystem::current_path(scratch.path());  // where the screenshots' Assets folder lands
        step();
    }
    void TearDown() override {
        std::filesystem::current_path(previous);
        // The plane is held in a static, so without the reset it would carry over into the next
        // test.
        Heatmap::projectionPlane.reset();
    }

    engine::World& world() { return session->world(); }
    void step() { world().step(1.0 / 60.0); }
    // A click takes two frames, one with the button down and one with it up, so the next click
    // starts from a released button.
    void click(Vec2 pixel) {
        world().input().next().mousePosition = pixel;
        world().input().next().mouseButtons[0] = true;
        step();
        world().input().next().mouseButtons[0] = false;
        step();
    }
    const heatmap::MouseClickDemo& demo() {
        return *world().scene().find("ClickHeatmap")->getComponent<heatmap::MouseClickDemo>();
    }
    // Reads the alpha of the heatmap texture, which is 0 where no stamp reached. View pixels index
    // the texture directly, with fractions cut off. The plane must exist, so this can't be called
    // after a reset.
    float heatAt(Vec2 pixel) {
        const auto image =
            Heatmap::projectionPlane->getComponent<engine::render::MeshRenderer>()->sharedMaterial().mainTexture();
        return image->getPixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y)).a;
    }
};

}  // namespace

TEST_F(ClickHeatmap, ClicksOnTheShelfLeaveMarkersAndHeatWhereTheyLand) {
    EXPECT_TRUE(platform::MouseCursor::wanted(world()));
    const Vec2 clicks[] = {{235, 560}, {715, 390}, {1000, 110}};  // Coffee, Honey Rings, Kefir
    for (const Vec2 at : clicks) click(at);
    ASSERT_EQ(demo().markers().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const engine::Vec3 marker = demo().markers()[i]->transform().position();
        EXPECT_NEAR(marker.x, clicks[i].x, 0.5f) << i;
        EXPECT_NEAR(marker.y, clicks[i].y, 0.5f) << i;
        EXPECT_GT(heatAt(clicks[i]), 0) << i;
    }
    EXPECT_EQ(heatAt({640, 250}), 0) << "no click there";
    EXPECT_EQ(session->printer().errors(), 0) << err.str();
}

TEST_F(ClickHeatmap, TheButtonsSaveTheViewAndResetTheClicks) {
    click({640, 400});
    // y counts up from the bottom edge, so 720 - 55 = 665 lies 55 pixels below the top of the
    // view.
    click({50, 720 - 55});  // Screenshot
    ASSERT_TRUE(std::filesystem::exists("Assets/Screenshot0.png")) << err.str();
    const codec::Image shot = readImageOrFail("Assets/Screenshot0.png");
    // The screenshot has four times the view's pixels on each side: 5120 x 2880.
    EXPECT_EQ(shot.width, 1280 * 4);
    EXPECT_EQ(shot.height, 720 * 4);
    EXPECT_EQ(demo().markers().size(), 1u) << "the button click is not a marker";

    click({50, 720 - 20});  // Reset
    EXPECT_TRUE(demo().markers().empty());
    EXPECT_FALSE(Heatmap::projectionPlane);
    EXPECT_EQ(session->printer().errors(), 0) << err.str();
}
