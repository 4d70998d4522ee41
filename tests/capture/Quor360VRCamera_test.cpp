// The capture component driven as a user drives it, by keys in scripted frames, on the headless context: a mono
// still of a room whose six walls have six colours, the refusals and the sequence, and the failures a study's
// author can meet (exhausted graphics memory, a folder that cannot be written).

#include "capture/Quor360VRCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "capture/CaptureLogTexts.h"
#include "capture/ImageFileName.h"
#include "capture/QuorFadeController.h"
#include "codec/AtomicFile.h"
#include "codec/Image.h"
#include "engine/Input.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/render/MeshRenderer.h"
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
// The file name without its extension: captureFileName, then kPressTime with each field padded, so
// 42 milliseconds become 042. It has to change whenever either of them does.
const std::string kStillName = "Shop_2019-03-03_14-05-09-042";

// Each test sets fields on `capture`, sends keys with press() and runs frames until passes end.
// Every finished pass, saved or not, adds an entry to `outcomes` through captureEnded; a press
// that is refused adds none and shows only in problems().
struct Quor360VRCameraTest : SceneRenderTest {
    ScratchFolder scratch{"capture"};
    // Read before the constructor body changes the working directory. The destructor goes back to
    // it before the members are destroyed, so the process has left the scratch folder by the time
    // `scratch` goes.
    std::filesystem::path previousFolder = std::filesystem::current_path();
    LogCapture logged{world.log()};
    Camera& camera = addCamera(Vec3(0), Vec3(0, 0, 1));
    Quor360VRCamera* capture = nullptr;
    ScriptedInput* keys = nullptr;
    std::vector<CaptureOutcome> outcomes;

    Quor360VRCameraTest() {
        std::filesystem::current_path(scratch.path());  // where QuorCaptureFiles lands
        world.setLocalClock(std::make_unique<FixedLocalClock>(kPressTime));
        auto input = std::make_unique<ScriptedInput>();
        // The raw pointer is taken before the move. The world's input owns the object from then
        // on, and `keys` stays usable for as long as that source is in place.
        keys = input.get();
        world.input().setSource(std::move(input));
        capture = &camera.object().addComponent<Quor360VRCamera>();
        capture->captureFileName = "Shop";
        capture->stillResolutionWidth = kWidth;
        capture->videoResolutionWidth = kWidth;
        capture->antiAliasing = AntiAliasing::_1;
        capture->targetCamera = camera;
        capture->captureEnded = [this](const CaptureOutcome& outcome) { outcomes.push_back(outcome); };
    }
    ~Quor360VRCameraTest() override { std::filesystem::current_path(previousFolder); }

    // Queues one state with the given keys down and runs one frame. Tests that press twice push an
    // empty state and run a frame in between, so the second press is a new one and not a key still
    // held.
    void press(std::initializer_list<Key> pressed) {
        InputState state;
        for (Key key : pressed) state.setKey(key, true);
        keys->push(state);
        frame();
    }
    // Frames until `count` passes have ended; a running save is polled once a frame.
    void stepUntilCaptured(size_t count = 1) {
        // The limit turns a pass that never ends into a failed assertion instead of a test that
        // hangs. `count` is a total since the test began, so waiting for a second capture takes 2.
        for (int frames = 0; outcomes.size() < count && frames < 100000; ++frames) frame();
        ASSERT_EQ(outcomes.size(), count);
    }
    void addWall(const Vec3& position, const Vec3& scale, const Color& color) {
        SceneObject& wall = scene().createObject("Wall");
        wall.transform().setPosition(position);
        wall.transform().setLocalScale(scale);
        auto& mesh = wall.addComponent<MeshRenderer>();
        // An unlit shader keeps the rendered colour equal to mesh.color, which the pixel checks
        // depend on.
        mesh.shader = "unlit_color";
        mesh.color = color;
    }
    // Errors come first and warnings after them, whatever order they were logged in, so expected
    // lists must be written that way round.
    std::vector<std::string> problems() const {
        std::vector<std::string> texts = logged.texts(LogLevel::Error);
        for (const std::string& warning : logged.texts(LogLevel::Warning)) texts.push_back(warning);
        return texts;
    }
};

void expectColour(const codec::Image& image, int x, int y, const Color& expected, const char* where) {
    const uint8_t* pixel = image.row(y) + 4 * x;
    // Pixels are stored blue, green, red, alpha, which is why red is read from pixel[2]. Each
    // colour may be off by 2: a wanted 0.5 becomes int(127.5) = 127, so 125 to 129 pass. Alpha
    // must be exactly 255.
    const auto near = [](uint8_t actual, float wanted) { return std::abs(int(actual) - int(wanted * 255.0f)) <= 2; };
    EXPECT_TRUE(near(pixel[2], expected.r) && near(pixel[1], expected.g) && near(pixel[0], expected.b) &&
                pixel[3] == 255)
        << where << ": " << int(pixel[2]) << ", " << int(pixel[1]) << ", " << int(pixel[0]) << ", " << int(pixel[3]);
}

TEST_F(Quor360VRCameraTest, EachDirectionOfTheRoomLandsWhereAnEquirectangularPicturePutsIt) {
    const Color forward{1, 0, 0, 1}, behind{0, 1, 0, 1}, right{0, 0, 1, 1};
    const Color left{1, 1, 0, 1}, up{0, 1, 1, 1}, down{1, 0, 1, 1};
    // Facing walls stand 10 apart and are 20 wide, so they overlap at the corners and no
    // background shows in any direction.
    addWall(Vec3(0, 0, 5), Vec3(20, 20, 1), forward);
    addWall(Vec3(0, 0, -5), Vec3(20, 20, 1), behind);
    addWall(Vec3(5, 0, 0), Vec3(1, 20, 20), right);
    addWall(Vec3(-5, 0, 0), Vec3(1, 20, 20), left);
    addWall(Vec3(0, 5, 0), Vec3(20, 1, 20), up);
    addWall(Vec3(0, -5, 0), Vec3(20, 1, 20), down);

    press({Key::O});
    for (int i = 0; i < 16; ++i) frame();  // the fade out takes 0.25 s
    EXPECT_LT(screenImage().getPixel(128, 128).r, 5) << "the screen has faded to black";
    stepUntilCaptured();

    const std::filesystem::path file = "QuorCaptureFiles//" + kStillName + ".png";
    // `file` is a path, and paths are compared element by element, so the doubled slash does not
    // affect this check.
    EXPECT_EQ(outcomes[0].filePath, file);
    EXPECT_TRUE(outcomes[0].saved) << outcomes[0].error;
    const codec::Image image = readImageOrFail(file);
    // The size is asserted before any pixel is read, because expectColour() indexes rows and
    // columns without checking them.
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kWidth / 2);
    // The image is 64 × 32, so a quarter of the width is also half the height: row 16, at the
    // horizon.
    const int middle = kWidth / 4;
    expectColour(image, kWidth / 2, middle, forward, "centre column");
    expectColour(image, 0, middle, behind, "left edge");
    expectColour(image, kWidth - 1, middle, behind, "right edge");
    expectColour(image, kWidth / 4, middle, left, "a quarter in");
    expectColour(image, 3 * kWidth / 4, middle, right, "three quarters in");
    expectColour(image, kWidth / 2, 0, up, "top row");
    expectColour(image, kWidth / 2, kWidth / 2 - 1, down, "bottom row");
    // GoogleTest evaluates the message only when the check fails. There is at least one problem
    // then, so front() is not called on an empty list.
    EXPECT_TRUE(problems().empty()) << problems().front();
    EXPECT_FALSE(capture->Capturing);
    EXPECT_TRUE(camera.object().getComponents<QuorFadeController>().empty()) << "the overlays go with the pass";
    // One more frame draws the screen without the overlays before its pixel is read.
    frame();
    const auto shown = screenImage().getPixel(128, 128);
    EXPECT_GT(shown.r, 250) << "the screen has faded back in to the forward wall";
}

// The mean column of the pixels of one colour in a row, or -1 when there are none.
double meanColumnOf(const codec::Image& image, int y, uint8_t red) {
    // Averaging the matching columns gives the centre of the pole whatever its width in pixels:
    // columns 137 to 139 give 138. A pixel matches only with exactly the given red and no green,
    // which rules out the grey walls.
    double sum = 0.0;
    int count = 0;
    for (int x = 0; x < image.width; ++x)
        if (image.row(y)[4 * x + 2] == red && image.row(y)[4 * x + 1] == 0) sum += x, ++count;
    return count ? sum / count : -1.0;
}

TEST_F(Quor360VRCameraTest, AStereoStillSeesANearPoleWithEachEyesParallaxAndAgreesAtThePoles) {
    addWall(Vec3(0, 0, 5), Vec3(20, 20, 1), {0.5f, 0.5f, 0.5f, 1});
    addWall(Vec3(0, 0, -5), Vec3(20, 20, 1), {0.5f, 0.5f, 0.5f, 1});
    addWall(Vec3(5, 0, 0), Vec3(1, 20, 20), {0.5f, 0.5f, 0.5f, 1});
    addWall(Vec3(-5, 0, 0), Vec3(1, 20, 20), {0.5f, 0.5f, 0.5f, 1});
    // Ceiling and floor get colours of their own, so the zenith and nadir rows cannot be mistaken
    // for the grey walls or for each other.
    addWall(Vec3(0, 5, 0), Vec3(20, 1, 20), {0, 0.5f, 1, 1});
    addWall(Vec3(0, -5, 0), Vec3(20, 1, 20), {0, 0.25f, 0, 1});
    addWall(Vec3(0, 0, 1), Vec3(0.04f, 3, 0.04f), {1, 0, 0, 1});  // a thin red pole 1 m ahead
    constexpr int width = 256;
    constexpr float eyeDistance = 0.5f;  // wide, so the parallax spans pixels
    capture->still3DResolutionWidth = width;
    capture->setCaptureCircle(64, eyeDistance);
    press({Key::P});
    stepUntilCaptured();
    ASSERT_TRUE(outcomes[0].saved) << outcomes[0].error;
    const codec::Image image = readImageOrFail(outcomes[0].filePath);
    ASSERT_EQ(image.height, width) << "two eyes of 256 × 128, one above the other";

    // The left eye stands to the left of the centre, so it sees the pole right of straight ahead; the right eye
    // sees it to the left, each by atan(half the eye distance / 1 m).
    const double expectedShift = std::atan(eyeDistance / 2.0) / (2.0 * M_PI) * width;
    const int horizon = width / 4;
    EXPECT_NEAR(meanColumnOf(image, horizon, 255) - width / 2.0, expectedShift, 1.5) << "left eye, on top";
    // The right eye's image begins at row 128, so its horizon is row 128 + 64 = 192. If no pole
    // were found, the -1 from meanColumnOf() would give -129, far outside the tolerance.
    EXPECT_NEAR(meanColumnOf(image, width / 2 + horizon, 255) - width / 2.0, -expectedShift, 1.5) << "right eye";
    // Straight up and straight down there is no sideways parallax, so both eyes must agree byte
    // for byte: row 0 with row 128, and row 127 with row 255. Every sixteenth column is compared.
    for (int x = 0; x < width; x += 16) {
        EXPECT_EQ(std::memcmp(image.row(0) + 4 * x, image.row(width / 2) + 4 * x, 4), 0) << "the zenith, column " << x;
        EXPECT_EQ(std::memcmp(image.row(width / 2 - 1) + 4 * x, image.row(width - 1) + 4 * x, 4), 0)
            << "the nadir, column " << x;
    }
    EXPECT_TRUE(problems().empty()) << problems().front();
}

// Refused at the key press, before any view is rendered, with the width that would fit.
TEST_F(Quor360VRCameraTest, AStereoResultLargerThanTheDeviceHoldsIsRefusedNamingTheWidestThatFits) {
    frame();
    engine::render::DeviceLimits limits = context().deviceLimits();
    // Six views of 80 × 33 at 132 pixels wide fit in 16384 words; at 136, of 83 × 34, they do not.
    limits.maxStorageBlockBytes = 64 * 1024;
    // 64 KiB is 16384 words of four bytes. At 132 pixels the views take 6 × 80 × 33 = 15840 of
    // them; at 136 they would take 6 × 83 × 34 = 16932.
    context().narrowLimits(limits);
    capture->still3DResolutionWidth = 256;
    capture->setCaptureCircle(8, 0.0635f);
    press({Key::P});
    // Gives a pass time to begin, so that an empty `outcomes` means the press was refused and not
    // merely that it was too early to tell.
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_TRUE(outcomes.empty()) << "no pass began";
    EXPECT_FALSE(capture->Capturing);
    ASSERT_EQ(problems().size(), 1u);
    EXPECT_TRUE(problems()[0].starts_with("Orbicap: a panorama 256 pixels wide needs more than one storage buffer"))
        << problems()[0];
    EXPECT_NE(problems()[0].find("the widest it can capture with these settings is 132 pixels"), std::string::npos)
        << problems()[0];
}

// As Ctrl+C does in a run: the question comes true while the views of a stereo still are being rendered.
TEST_F(Quor360VRCameraTest, AnAbandonedStereoStillStopsBeforeItsNextViewAndSavesNothing) {
    capture->still3DResolutionWidth = kWidth;
    capture->setCaptureCircle(8, 0.0635f);
    capture->fadeDuringCapture = false;
    int asked = 0;
    // Answers no three times and yes from the fourth question on. The count also shows that
    // nothing asks again after the yes, as it must end at exactly 4.
    capture->abandonRequested = [&] { return ++asked > 3; };
    press({Key::P});
    stepUntilCaptured();
    EXPECT_EQ(asked, 4) << "three views of 38 rendered, then no more";
    EXPECT_FALSE(outcomes[0].saved);
    EXPECT_EQ(outcomes[0].error, log_texts::kCaptureAbandoned);
    EXPECT_TRUE(logged.contains(log_texts::kCaptureAbandoned));
    // Only errors are listed here, because the abandonment itself is logged and problems() would
    // also return warnings.
    EXPECT_EQ(logged.texts(LogLevel::Error), std::vector<std::string>{}) << "an abandonment is no failure";
    EXPECT_FALSE(std::filesystem::exists("QuorCaptureFiles/" + kStillName + ".png"));
    EXPECT_FALSE(capture->Capturing);
}

TEST_F(Quor360VRCameraTest, AWidthBelowFourCapturesNothing) {
    capture->stillResolutionWidth = 2;
    press({Key::O});
    // Runs well past the point where a capture would have started, so the empty `outcomes` is
    // conclusive.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(problems(), std::vector<std::string>{log_texts::kWidthTooSmall});
    EXPECT_TRUE(std::filesystem::is_directory("QuorCaptureFiles")) << "the save folder is made at the key press";
}

TEST_F(Quor360VRCameraTest, WithoutComputeKernelsTheComponentStaysFailed) {
    engine::render::DeviceLimits limits = context().deviceLimits();
    limits.computeShaders = false;
    // Narrowed before the first frame, so the component already meets a device without compute
    // shaders when it starts.
    context().narrowLimits(limits);
    frame();
    press({Key::O});
    keys->push({});
    frame();
    press({Key::O});
    EXPECT_TRUE(capture->initializeFailed());
    // Each of the two presses logs the failure again, while the cause is logged once. The cause
    // stands last because of the order problems() builds, not because it was logged last.
    EXPECT_EQ(problems(), (std::vector<std::string>{log_texts::kInitializationFailed, log_texts::kInitializationFailed,
                                                    log_texts::kNoComputeShaders}));
}

TEST_F(Quor360VRCameraTest, APressDuringACaptureIsDroppedWithStillCapturing) {
    press({Key::O});
    keys->push({});
    frame();
    press({Key::O});
    stepUntilCaptured();
    // Sixty more frames after the pass would give a queued press time to run. A single outcome
    // shows that the second press was dropped and not postponed.
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(logged.contains(log_texts::kStillCapturing));
}

TEST_F(Quor360VRCameraTest, TheLaterKeyGivesTheWidthAndTheVideoKeyTheMode) {
    capture->videoResolutionWidth = 32;
    // Both keys go down in the same frame. The still width remains 64 from the fixture and the
    // video width is 32, so the width in the snapshot tells which key supplied it.
    press({Key::O, Key::I});
    for (int i = 0; i < 20 && !capture->capturingEveryFrame(); ++i) frame();
    ASSERT_TRUE(capture->capturingEveryFrame()) << "the sequence starts 0.2 s after the key";
    frame();
    // Asserted because the next line dereferences it.
    ASSERT_TRUE(capture->configuration());
    EXPECT_EQ(capture->configuration()->snapshot.resolutionWidth, 32);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].filePath, "QuorCaptureFiles//" + kStillName + "_000000.png");
}

TEST_F(Quor360VRCameraTest, ASequenceOfThreeFramesRunsOnTheFixedFrameRateAndStopsItself) {
    capture->maxFramesToRecord = 3;
    capture->frameRate = 25;
    // Lets the test see VR rendering switched off while the sequence runs and on again once it has
    // stopped.
    capture->disableOVR = true;
    press({Key::I});
    for (int i = 0; i < 20 && !capture->capturingEveryFrame(); ++i) frame();
    ASSERT_TRUE(capture->capturingEveryFrame());
    EXPECT_EQ(world.time().captureFramerate(), 25);
    EXPECT_FALSE(platform::vrRenderingEnabled(world));
    // Three frames capture and the fourth finds the limit reached. It takes no picture but stops
    // the sequence and restores the frame rate and VR rendering.
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_FALSE(capture->capturingEveryFrame()) << "the fourth frame stops without capturing";
    EXPECT_EQ(world.time().captureFramerate(), 0);
    EXPECT_TRUE(platform::vrRenderingEnabled(world));
    ASSERT_EQ(outcomes.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // The clock is fixed, so all three names share one time stamp and differ only in the
        // six-digit index. Appending one digit to five zeros works for indices up to 9.
        const std::string name = "QuorCaptureFiles//" + kStillName + "_00000" + std::to_string(i) + ".png";
        EXPECT_EQ(outcomes[size_t(i)].filePath, name);
        EXPECT_TRUE(std::filesystem::is_regular_file(name)) << name;
    }
    EXPECT_TRUE(problems().empty());
}

TEST_F(Quor360VRCameraTest, TheDebugTimingLineGivesTheTimeThePassTook) {
    capture->enableDebugging = true;
    capture->fadeDuringCapture = false;
    press({Key::O});
    stepUntilCaptured();
    const std::string prefix = "Time to take panorama screenshot: ";
    std::vector<std::string> lines;
    for (const std::string& text : logged.texts(LogLevel::Info))
        if (text.starts_with(prefix)) lines.push_back(text);
    ASSERT_EQ(lines.size(), 1u);
    // std::stod reads the number and stops at the first character that does not belong to it, so
    // the " sec" at the end does no harm here and gets its own check below.
    EXPECT_GT(std::stod(lines[0].substr(prefix.size())), 0.0) << lines[0]
                                                              << ": the world's clock stands still "
                                                                 "within a frame, the pass does not";
    EXPECT_TRUE(lines[0].ends_with(" sec")) << lines[0];
}

TEST_F(Quor360VRCameraTest, AFormatOutsideTheEnumerationIsWrittenAsPngUnderABareDot) {
    // A value with no enumerator. The name ends in a bare dot, yet the file must still decode as
    // an image of the right width.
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
    // 4 KiB is 1024 words, while six views of 17 × 17 need 1734 before the sentinel, so the
    // allocation fails inside a pass that has already begun. That is why an outcome is reported
    // here, unlike for a press that is refused.
    context().narrowLimits(limits);
    press({Key::O});
    stepUntilCaptured();
    EXPECT_FALSE(outcomes[0].saved);
    EXPECT_EQ(problems(), std::vector<std::string>{log_texts::kOutOfGraphicsMemory});
    EXPECT_FALSE(capture->Capturing);
    frame();
    EXPECT_TRUE(camera.object().getComponents<QuorFadeController>().empty());

    // Lifts the 4 KiB limit again, without which the second capture could not succeed.
    context().narrowLimits(context().deviceLimits());
    keys->push({});
    frame();
    press({Key::O});
    stepUntilCaptured(2);
    EXPECT_TRUE(outcomes[1].saved) << outcomes[1].error;
}

TEST_F(Quor360VRCameraTest, ASaveIntoAFolderThatCannotBeWrittenIsOneErrorNamingThePath) {
    frame();
    // A regular file takes the name of the parent folder, so "blocker/panoramas" cannot be
    // created. The path is relative and lands in the scratch folder.
    ASSERT_TRUE(codec::AtomicFile::writeText("blocker", "a file where the folder should be"));
    // Set after the first frame, so it counts as the user's own folder and is used as given,
    // without "QuorCaptureFiles/" in front.
    capture->saveImagePath = "blocker/panoramas";
    press({Key::O});
    stepUntilCaptured();
    EXPECT_FALSE(outcomes[0].saved);
    ASSERT_EQ(problems().size(), 1u);
    EXPECT_NE(problems()[0].find("blocker/panoramas/" + kStillName + ".png"), std::string::npos) << problems()[0];
    EXPECT_FALSE(capture->Capturing);
}

// The scene's sub-folder is checked as the scene gave it, before "QuorCaptureFiles/" goes in front; a folder put in
// its place after the start is the user's own, as `capture --out` puts one.
TEST_F(Quor360VRCameraTest, ASceneFolderOutsideTheCaptureFolderCapturesNothingAndMakesNoFolder) {
    // Set before the first frame, which makes it the scene's value and subject to the check.
    capture->saveImagePath = "../escaped";
    frame();
    press({Key::O});
    keys->push({});
    frame();
    press({Key::I});
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_TRUE(outcomes.empty());
    CaptureSettings scene;
    scene.saveImagePath = "../escaped";
    // The expected text comes from the function that makes the check, so the test follows its
    // wording. Dereferencing the result requires that this folder is refused.
    const std::string refusal = *CaptureFolderEscape(scene);
    EXPECT_EQ(problems(), (std::vector<std::string>{refusal, refusal})) << "one error at each key press";
    EXPECT_FALSE(std::filesystem::exists("QuorCaptureFiles"));
    // Seen from inside QuorCaptureFiles, "../escaped" would be a folder beside it in the scratch
    // folder, so that is where the test looks.
    EXPECT_FALSE(std::filesystem::exists("escaped"));
    EXPECT_FALSE(capture->capturingEveryFrame());
}

TEST_F(Quor360VRCameraTest, ASecondComponentIsNotRegistered) {
    SceneObject& other = scene().createObject("Other");
    other.addComponent<Quor360VRCamera>();
    EXPECT_EQ(Quor360VRCamera::Instance(world), capture);
    EXPECT_EQ(problems(), std::vector<std::string>{log_texts::kSecondInstance});
    // Destroys the registered component along with its object, so `camera` and `capture` must not
    // be used after this line. Instance() then returns null although the second component still
    // exists: it does not move up into the free place.
    scene().destroyImmediate(camera.object());
    EXPECT_EQ(Quor360VRCamera::Instance(world), nullptr);
}

}  // namespace
}  // namespace QuorToolKit
