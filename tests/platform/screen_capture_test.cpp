/*
 * Captures the view of a single camera to a PNG and reads the result back, using the fixture's
 * world and renderer on the shared 256 x 256 headless context. One test decodes the file straight
 * after the call and looks at its size and corner colour. The other provokes two failures, a
 * folder that does not exist and a world without a renderer, and looks at the status each returns.
 */
#include <gtest/gtest.h>

#include <filesystem>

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
    // Members are initialised in the order they are declared, so scratch has to stand above this
    // one.
    std::filesystem::path folder = scratch.path();
};

}  // namespace

// A camera not tagged "MainCamera" is captured as well as the main one, and the file is there at once.
TEST_F(ScreenCaptureTest, WritesTheGivenCamerasViewAtTheAskedMultipleBeforeReturning) {
    // Both cameras stand at the same place, so only the red or green background tells whose view
    // was written.
    addCamera({0, 0, -3}, {0, 0, 0}).backgroundColor = Color::red();
    SceneObject& side = scene().createObject("Side");
    side.transform().setPosition({0, 0, -3});
    Camera& camera = side.addComponent<Camera>();
    camera.backgroundColor = Color::green();
    scene().createObject("Cube").addComponent<MeshRenderer>();
    const std::filesystem::path file = folder / "shot.png";
    const codec::Status written = platform::ScreenCapture::capture(world, camera, file, 2);
    ASSERT_TRUE(written) << written.error().message();
    const codec::Image image = readImageOrFail(file);
    // The multiple is 2, so 2 × 256 = 512 pixels a side.
    EXPECT_EQ(image.width, 512);
    EXPECT_EQ(image.height, 512);
    // Bytes run blue, green, red, so index 1 is green and index 2 red.
    const uint8_t* corner = image.row(0);
    EXPECT_EQ(corner[1], 255) << "the background is the given camera's green";
    EXPECT_EQ(corner[2], 0);
}

TEST_F(ScreenCaptureTest, AFailedCaptureSaysSoNamingTheFile) {
    Camera& camera = addCamera({0, 0, -3}, {0, 0, 0});
    const std::filesystem::path file = folder / "missing" / "shot.png";
    const codec::Status written = platform::ScreenCapture::capture(world, camera, file);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().subject, file.string());
    EXPECT_FALSE(std::filesystem::exists(file));

    World bare{{.consoleLog = false}};
    Camera& unrendered = bare.scene().createObject("Camera").addComponent<Camera>();
    const codec::Status without = platform::ScreenCapture::capture(bare, unrendered, folder / "bare.png");
    ASSERT_FALSE(without);
    EXPECT_EQ(without.error().reason, "there is no renderer");
}
