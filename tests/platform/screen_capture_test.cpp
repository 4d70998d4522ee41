#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/render/MeshRenderer.h"
#include "platform/ScreenCapture.h"
#include "tests/ReadImage.h"
#include "tests/ScratchFolder.h"
#include "tests/render/SceneRenderTest.h"

using namespace engine;
using namespace engine::render;

namespace {

struct ScreenCaptureTest : SceneRenderTest {
    ScratchFolder scratch{"screen-capture"};
    std::filesystem::path folder = scratch.path();
};

}  // namespace

TEST_F(ScreenCaptureTest, WritesTheMainViewAtTheEndOfTheFrameAtTheAskedMultiple) {
    Camera& camera = addCamera({0, 0, -3}, {0, 0, 0});
    camera.backgroundColor = Color::green();
    scene().createObject("Cube").addComponent<MeshRenderer>();
    const std::filesystem::path file = folder / "shot.png";
    platform::ScreenCapture::captureScreenshot(world, file, 2);
    EXPECT_FALSE(std::filesystem::exists(file)) << "written at the end of the frame, not when asked";
    frame();
    ASSERT_TRUE(std::filesystem::exists(file));
    const codec::Image image = readImageOrFail(file);
    EXPECT_EQ(image.width, 512);
    EXPECT_EQ(image.height, 512);
    const uint8_t* corner = image.row(0);
    EXPECT_EQ(corner[1], 255) << "the background is green";
    EXPECT_EQ(corner[2], 0);
}

TEST_F(ScreenCaptureTest, AFailedCaptureIsOneErrorNamingTheFile) {
    LogCapture log(world.log());
    const std::filesystem::path file = folder / "no-camera.png";
    platform::ScreenCapture::captureScreenshot(world, file);
    frame();
    EXPECT_FALSE(std::filesystem::exists(file));
    ASSERT_EQ(log.texts(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.texts(LogLevel::Error)[0].find("no-camera.png"), std::string::npos) << log.texts(LogLevel::Error)[0];
}
