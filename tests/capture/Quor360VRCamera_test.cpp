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
#include "codec/AtomicFile.h"
#include "codec/Image.h"
#include "engine/Input.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/render/MeshRenderer.h"
#include "platform/MaterialFile.h"
#include "platform/VrRendering.h"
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
    frame();
    const auto shown = screenImage().getPixel(128, 128);
    EXPECT_GT(shown.r, 250) << "the screen has faded back in to the forward wall";
}

TEST_F(Quor360VRCameraTest, AWidthBelowFourCapturesNothing) {
    capture->stillResolutionWidth = 2;
    press({Key::O});
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(problems(), std::vector<std::string>{texts::kWidthTooSmall});
    EXPECT_TRUE(std::filesystem::is_directory("QuorCaptureFiles")) << "the save folder is made at the key press";
}

TEST_F(Quor360VRCameraTest, WithoutComputeKernelsTheComponentStaysFailed) {
    engine::render::DeviceLimits limits = context().deviceLimits();
    limits.computeShaders = false;
    context().narrowLimits(limits);
    frame();
    press({Key::O});
    keys->push({});
    frame();
    press({Key::O});
    EXPECT_TRUE(capture->initializeFailed());
    EXPECT_EQ(problems(), (std::vector<std::string>{texts::kInitializationFailed, texts::kInitializationFailed,
                                                    texts::kNoComputeShaders}));
}

TEST_F(Quor360VRCameraTest, APressDuringACaptureIsDroppedWithStillCapturing) {
    press({Key::O});
    keys->push({});
    frame();
    press({Key::O});
    stepUntilCaptured();
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(logged.contains(texts::kStillCapturing));
}

TEST_F(Quor360VRCameraTest, TheLaterKeyGivesTheWidthAndTheVideoKeyTheMode) {
    capture->videoResolutionWidth = 32;
    press({Key::O, Key::I});
    for (int i = 0; i < 20 && !capture->capturingEveryFrame(); ++i) frame();
    ASSERT_TRUE(capture->capturingEveryFrame()) << "the sequence starts 0.2 s after the key";
    frame();
    ASSERT_TRUE(capture->configuration());
    EXPECT_EQ(capture->configuration()->snapshot.resolutionWidth, 32);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].filePath, "QuorCaptureFiles//" + kStillName + "_000000.png");
}

TEST_F(Quor360VRCameraTest, ASequenceOfThreeFramesRunsOnTheFixedFrameRateAndStopsItself) {
    capture->maxFramesToRecord = 3;
    capture->frameRate = 25;
    capture->disableOVR = true;
    press({Key::I});
    for (int i = 0; i < 20 && !capture->capturingEveryFrame(); ++i) frame();
    ASSERT_TRUE(capture->capturingEveryFrame());
    EXPECT_EQ(world.time().captureFramerate(), 25);
    EXPECT_FALSE(platform::vrRenderingEnabled(world));
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_FALSE(capture->capturingEveryFrame()) << "the fourth frame stops without capturing";
    EXPECT_EQ(world.time().captureFramerate(), 0);
    EXPECT_TRUE(platform::vrRenderingEnabled(world));
    ASSERT_EQ(outcomes.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const std::string name = "QuorCaptureFiles//" + kStillName + "_00000" + std::to_string(i) + ".png";
        EXPECT_EQ(outcomes[size_t(i)].filePath, name);
        EXPECT_TRUE(std::filesystem::is_regular_file(name)) << name;
    }
    EXPECT_TRUE(problems().empty());
}

TEST_F(Quor360VRCameraTest, AFormatOutsideTheEnumerationIsWrittenAsPngUnderABareDot) {
    capture->imageFormat = ImageFormat(7);
    press({Key::O});
    stepUntilCaptured();
    const std::filesystem::path file = "QuorCaptureFiles//" + kStillName + ".";
    EXPECT_EQ(outcomes[0].filePath, file);
    EXPECT_EQ(readImageOrFail(file).width, kWidth);
}

TEST_F(Quor360VRCameraTest, ExhaustedGraphicsMemoryReleasesThePassAndTheNextCaptureWorks) {
    frame();
    engine::render::DeviceLimits limits = context().deviceLimits();
    limits.maxStorageBlockBytes = 4 * 1024;  // less than the camera pixel buffer of six 17 × 17 views
    context().narrowLimits(limits);
    press({Key::O});
    stepUntilCaptured();
    EXPECT_FALSE(outcomes[0].saved);
    EXPECT_EQ(problems(), std::vector<std::string>{texts::kOutOfGraphicsMemory});
    EXPECT_FALSE(capture->Capturing);
    frame();
    EXPECT_TRUE(camera.object().getComponents<QuorFadeController>().empty());

    context().narrowLimits(context().deviceLimits());
    keys->push({});
    frame();
    press({Key::O});
    stepUntilCaptured(2);
    EXPECT_TRUE(outcomes[1].saved) << outcomes[1].error;
}

TEST_F(Quor360VRCameraTest, ASaveIntoAFolderThatCannotBeWrittenIsOneErrorNamingThePath) {
    frame();
    ASSERT_TRUE(codec::AtomicFile::writeText("blocker", "a file where the folder should be"));
    capture->saveImagePath = "blocker/panoramas";
    press({Key::O});
    stepUntilCaptured();
    EXPECT_FALSE(outcomes[0].saved);
    ASSERT_EQ(problems().size(), 1u);
    EXPECT_NE(problems()[0].find("blocker/panoramas/" + kStillName + ".png"), std::string::npos) << problems()[0];
    EXPECT_FALSE(capture->Capturing);
}

TEST_F(Quor360VRCameraTest, ASecondComponentIsNotRegistered) {
    SceneObject& other = scene().createObject("Other");
    other.addComponent<Quor360VRCamera>();
    EXPECT_EQ(Quor360VRCamera::Instance(world), capture);
    EXPECT_EQ(problems(), std::vector<std::string>{texts::kSecondInstance});
    scene().destroyImmediate(camera.object());
    EXPECT_EQ(Quor360VRCamera::Instance(world), nullptr);
}

}  // namespace
}  // namespace QuorToolKit
