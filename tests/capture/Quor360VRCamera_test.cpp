// The capture component driven as a user drives it, by keys in scripted frames, on the headless context: a mono
// still of a room whose six walls have six colours, the refusals and the sequence, and the failures a study's
// author can meet (exhausted graphics memory, a folder that cannot be written).

#include "capture/Quor360VRCamera.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "capture/QuorCaptureLogTexts.h"
#include "capture/QuorFadeController.h"
#include "codec/Image.h"
#include "engine/Input.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/render/MeshRenderer.h"
#include "platform/MaterialFile.h"
#include "tests/ReadImage.h"
#include "tests/ScratchFolder.h"
#include "tests/render/SceneRenderTest.h"

namespace QuorToolKit {
namespace {

using namespace engine;
using engine::render::Camera;
using engine::render::MeshRenderer;

constexpr int kWidth = 64;  // a small panorama: 64 × 32 from views of 17 × 17
const LocalDateTime kPressTime{2019, 3, 3, 14, 5, 9, 42};
const std::string kStillName = "Shop_2019-03-03_14-05-09-042";

struct Quor360VRCameraTest : SceneRenderTest {
    ScratchFolder scratch{"capture"};
    std::filesystem::path previousFolder = std::filesystem::current_path();
    LogCapture logged{world.log()};
    Camera& camera = addCamera(Vec3(0), Vec3(0, 0, 1));
    Quor360VRCamera* capture = nullptr;
    ScriptedInput* keys = nullptr;
    std::vector<QuorCaptureOutcome> outcomes;

    Quor360VRCameraTest() {
        std::filesystem::current_path(scratch.path());  // where QuorCaptureFiles lands
        platform::registerMaterialLoader(world.resources());
        world.setLocalClock(std::make_unique<FixedLocalClock>(kPressTime));
        auto input = std::make_unique<ScriptedInput>();
        keys = input.get();
        world.input().setSource(std::move(input));
        capture = &camera.object().addComponent<Quor360VRCamera>();
        capture->captureFileName = "Shop";
        capture->stillResolutionWidth = kWidth;
        capture->videoResolutionWidth = kWidth;
        capture->antiAliasing = AntiAliasing::_1;
        capture->targetCamera = camera;
        capture->captureEnded = [this](const QuorCaptureOutcome& outcome) { outcomes.push_back(outcome); };
    }
    ~Quor360VRCameraTest() override { std::filesystem::current_path(previousFolder); }

    void press(std::initializer_list<Key> pressed) {
        InputState state;
        for (Key key : pressed) state.setKey(key, true);
        keys->push(state);
        frame();
    }
    // Frames until `count` passes have ended; a running save is polled once a frame.
    void stepUntilCaptured(size_t count = 1) {
        for (int frames = 0; outcomes.size() < count && frames < 100000; ++frames) frame();
        ASSERT_EQ(outcomes.size(), count);
    }
    void addWall(const Vec3& position, const Vec3& scale, const Color& color) {
        SceneObject& wall = scene().createObject("Wall");
        wall.transform().setPosition(position);
        wall.transform().setLocalScale(scale);
        auto& mesh = wall.addComponent<MeshRenderer>();
        mesh.shader = "unlit_color";
        mesh.color = color;
    }
    std::vector<std::string> problems() const {
        std::vector<std::string> texts = logged.texts(LogLevel::Error);
        for (const std::string& warning : logged.texts(LogLevel::Warning)) texts.push_back(warning);
        return texts;
    }
};

void expectColour(const codec::Image& image, int x, int y, const Color& expected, const char* where) {
    const uint8_t* pixel = image.row(y) + 4 * x;
    const auto near = [](uint8_t actual, float wanted) { return std::abs(int(actual) - int(wanted * 255.0f)) <= 2; };
    EXPECT_TRUE(near(pixel[2], expected.r) && near(pixel[1], expected.g) && near(pixel[0], expected.b) &&
                pixel[3] == 255)
        << where << ": " << int(pixel[2]) << ", " << int(pixel[1]) << ", " << int(pixel[0]) << ", " << int(pixel[3]);
}

TEST_F(Quor360VRCameraTest, EachDirectionOfTheRoomLandsWhereAnEquirectangularPicturePutsIt) {
    const Color forward{1, 0, 0, 1}, behind{0, 1, 0, 1}, right{0, 0, 1, 1};
    const Color left{1, 1, 0, 1}, up{0, 1, 1, 1}, down{1, 0, 1, 1};
    addWall(Vec3(0, 0, 5), Vec3(20, 20, 1), forward);
    addWall(Vec3(0, 0, -5), Vec3(20, 20, 1), behind);
    addWall(Vec3(5, 0, 0), Vec3(1, 20, 20), right);
    addWall(Vec3(-5, 0, 0), Vec3(1, 20, 20), left);
    addWall(Vec3(0, 5, 0), Vec3(20, 1, 20), up);
    addWall(Vec3(0, -5, 0), Vec3(20, 1, 20), down);

    press({Key::O});
    stepUntilCaptured();

    const std::filesystem::path file = "QuorCaptureFiles//" + kStillName + ".png";
    EXPECT_EQ(outcomes[0].filePath, file);
    EXPECT_TRUE(outcomes[0].saved) << outcomes[0].error;
    const codec::Image image = readImageOrFail(file);
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kWidth / 2);
    const int middle = kWidth / 4;
    expectColour(image, kWidth / 2, middle, forward, "centre column");
    expectColour(image, 0, middle, behind, "left edge");
    expectColour(image, kWidth - 1, middle, behind, "right edge");
    expectColour(image, kWidth / 4, middle, left, "a quarter in");
    expectColour(image, 3 * kWidth / 4, middle, right, "three quarters in");
    expectColour(image, kWidth / 2, 0, up, "top row");
    expectColour(image, kWidth / 2, kWidth / 2 - 1, down, "bottom row");
    EXPECT_TRUE(problems().empty()) << problems().front();
    EXPECT_FALSE(capture->Capturing);
    EXPECT_TRUE(camera.object().getComponents<QuorFadeController>().empty()) << "the overlays go with the pass";
}

}  // namespace
}  // namespace QuorToolKit
