/*
 * Runs the navigation components in a real engine world, one frame at a time, and checks what they
 * leave in transforms, motors, active flags and the log. The fixture owns the world and captures
 * its log before a test creates an object, so messages logged at start are counted too. A test
 * builds its objects, sets a pose or the next frame's input, calls step and then reads the result;
 * the handlers of cartMove are called directly, without a frame. WalkInput adds a ready player to
 * the fixture. The angle rule of lookMotor and the response curve of FPSInputController are static
 * and are tested without a world.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "navigation/FPSInputController.h"
#include "navigation/NavigationLogTexts.h"
#include "navigation/backButtonExit.h"
#include "navigation/cartMove.h"
#include "navigation/hideObjectTime.h"
#include "navigation/lookMotor.h"
#include "navigation/mantenerCamera.h"
#include "navigation/rotateToCamera.h"
#include "platform/CharacterController.h"
#include "platform/CharacterMotor.h"
#include "tests/ExpectNear.h"

namespace {

using engine::Vec3;
using navigation::FPSInputController;

// A quarter is exact in binary, so sums of frames carry no rounding: four frames are exactly one
// second, and the timer tests can name the very frame in which something happens.
constexpr double kFrame = 0.25;

struct SceneBehaviours : ::testing::Test {
    // Declared first because members are built in this order and both the scene reference and the
    // log capture are taken from the world. The capture is also destroyed before the world it
    // listens to.
    engine::World world{{.consoleLog = false}};
    engine::Scene& scene = world.scene();
    engine::LogCapture log{world.log()};

    // A player with a character controller and motor, standing at the origin.
    engine::SceneObject& player(const char* name = "Player") {
        engine::SceneObject& o = scene.createObject(name);
        o.addComponent<platform::CharacterController>();
        o.addComponent<platform::CharacterMotor>();
        return o;
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.step(kFrame);
    }
};

// Moves its object away in every frame, after the keeper, and notes where the object stands at the
// next physics step, after the keeper's step.
struct Displacer : engine::Component {
    // Set by the test after the component is added. Both callbacks dereference it without a check,
    // so it must be filled before the first step.
    engine::Ref<engine::SceneObject> target;
    std::vector<Vec3> seenInPhysics;

protected:
    // Writes the local position in every frame, so the keeper has to restore it again and again; a
    // keeper that placed the camera once at start would fail.
    void frame() override { target->transform().setLocalPosition({5.0f, 5.0f, 5.0f}); }
    void physicsStep() override { seenInPhysics.push_back(target->transform().localPosition()); }
};

TEST_F(SceneBehaviours, TheCameraKeeperHoldsEyeHeightAboveItsParent) {
    engine::SceneObject& rig = scene.createObject("Rig");
    rig.transform().setPosition({3.0f, 0.0f, 2.0f});
    rig.transform().setEulerAngles({0.0f, 30.0f, 0.0f});
    engine::SceneObject& camera = scene.createObject("Camera", &rig);
    camera.addComponent<navigation::mantenerCamera>();
    Displacer& displacer = scene.createObject("Displacer").addComponent<Displacer>();
    displacer.target = camera;
    // Tilts the camera away from its parent, so the last check, equal forward directions, passes
    // only if the keeper also resets the rotation.
    camera.transform().setLocalEulerAngles({10.0f, 20.0f, 30.0f});
    // Two frames, so that a physics step follows a displacement whichever of the two comes first
    // within a frame.
    step(2);
    ASSERT_FALSE(displacer.seenInPhysics.empty());
    expectNear(displacer.seenInPhysics.back(), {0.0f, 1.7f, 0.0f});
    step();
    // With the displacer off, the keeper makes the last write, and the position can be read after
    // a whole frame instead of from inside a physics step.
    displacer.setEnabled(false);
    step();
    expectNear(camera.transform().localPosition(), {0.0f, 1.7f, 0.0f});
    // The rig's yaw turns about y and leaves a vertical offset alone: (3, 0, 2) plus (0, 1.7, 0)
    // gives (3, 1.7, 2).
    expectNear(camera.transform().position(), {3.0f, 1.7f, 2.0f});
    expectNear(camera.transform().forward(), rig.transform().forward());
}

TEST(lookMotorRule, BoundsAreExclusiveAndStraightAheadChangesNothing) {
    struct Case {
        float pitch;
        // An empty value means that the angle gives no order and the motor stays as it was.
        std::optional<bool> enabled;
    };
    // Angles run from 0 to 360 degrees, so looking up by 60 is 300. Strictly between 45 and 90 the
    // motor goes off, strictly between 180 and 315 it goes on; the bounds themselves, such as 45
    // and 315, give no order.
    const std::vector<Case> cases = {
        {0.0f, std::nullopt},  {45.0f, std::nullopt},  {45.5f, false},         {89.5f, false},
        {90.0f, std::nullopt}, {120.0f, std::nullopt}, {180.0f, std::nullopt}, {180.5f, true},
        {314.5f, true},        {315.0f, std::nullopt}, {340.0f, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(navigation::lookMotor::motorEnabledAt(c.pitch), c.enabled) << c.pitch;
}

TEST_F(SceneBehaviours, LookingDownPausesTheWalkAndLookingUpResumesIt) {
    engine::SceneObject& body = player();
    body.addComponent<navigation::lookMotor>();
    const auto& motor = *body.getComponent<platform::CharacterMotor>();
    struct Look {
        float pitch;
        bool enabledAfter;
    };
    // The order matters, as each look starts from the state the last one left: 60 switches off, 0
    // keeps it off, 300 switches on, 0 keeps it on, 80 switches off again.
    for (const Look& look :
         {Look{60.0f, false}, Look{0.0f, false}, Look{300.0f, true}, Look{0.0f, true}, Look{80.0f, false}}) {
        body.transform().setEulerAngles({look.pitch, 25.0f, 0.0f});
        step();
        EXPECT_EQ(motor.isEnabled(), look.enabledAfter) << look.pitch;
    }
}

TEST_F(SceneBehaviours, ALookStopWithoutAMotorSaysSoOnce) {
    scene.createObject("Head").addComponent<navigation::lookMotor>();
    // The second frame would add a second message if the component complained in every frame.
    step(2);
    EXPECT_EQ(log.texts(engine::LogLevel::Error),
              std::vector<std::string>{navigation::log_texts::kLookMotorWithoutMotor});
}

TEST_F(SceneBehaviours, ALabelTakesTheCameraOrientationTurnedAQuarterAboutItsOwnY) {
    engine::SceneObject& camera = scene.createObject("Camera");
    camera.setTag("MainCamera");
    camera.addComponent<engine::render::Camera>();
    // All three angles are set, so a quarter turn about the world's y axis, or one applied before
    // the camera's rotation, would give other axes than the ones expected below.
    camera.transform().setEulerAngles({20.0f, 40.0f, 10.0f});
    engine::SceneObject& label = scene.createObject("Label");
    label.transform().setPosition({1.0f, 2.0f, 3.0f});
    label.addComponent<navigation::rotateToCamera>();
    step();
    const engine::Transform& view = camera.transform();
    expectNear(label.transform().forward(), view.right());  // a quarter turn about y takes +z onto +x
    expectNear(label.transform().right(), -view.forward());
    expectNear(label.transform().up(), view.up());
    expectNear(label.transform().position(), {1.0f, 2.0f, 3.0f});
}

TEST_F(SceneBehaviours, ALabelWithoutAMainCameraSaysSoOnce) {
    scene.createObject("Label").addComponent<navigation::rotateToCamera>();
    step(2);
    EXPECT_EQ(log.texts(engine::LogLevel::Error),
              std::vector<std::string>{navigation::log_texts::kRotateToCameraWithoutCamera});
}

TEST_F(SceneBehaviours, WalkAndStopSwitchTheAutomaticWalk) {
    auto& walkInput = player().addComponent<FPSInputController>();
    auto& controls = scene.createObject("Controls").addComponent<navigation::cartMove>();
    controls.Player = walkInput;
    // No frame runs between the calls and the checks: the handlers change the flag at once.
    controls.OnMoveUp();
    EXPECT_TRUE(walkInput.checkAutoWalk);
    controls.OnMoveStop();
    EXPECT_FALSE(walkInput.checkAutoWalk);
    EXPECT_EQ(log.texts(engine::LogLevel::Info), (std::vector<std::string>{"Walk", "Stop"}));
}

TEST_F(SceneBehaviours, WalkControlsWithoutAPlayerReportEachPress) {
    auto& controls = scene.createObject("Controls").addComponent<navigation::cartMove>();
    controls.OnMoveUp();
    controls.OnMoveStop();
    EXPECT_TRUE(log.texts(engine::LogLevel::Info).empty());
    // Unlike the missing motor or camera, which is reported once, a missing player is reported at
    // each press, and no "Walk" or "Stop" is logged for a press that had no effect.
    EXPECT_EQ(log.texts(engine::LogLevel::Error).size(), 2u);
    EXPECT_TRUE(log.contains(navigation::log_texts::kCartMoveWithoutPlayer));
}

TEST_F(SceneBehaviours, AnObjectHidesItselfSegundosAfterItsTimerStartsOnALaterFrame) {
    const struct {
        int segundos;
        // With 2 seconds the timer runs from 0.25 s to 2.25 s, which is frame 9, so the banner
        // shows for 8 frames. With 0 it still waits for the frame after its start.
        int framesShown;  // the timer starts in the first frame, at 0.25 s
    } cases[] = {{0, 1}, {2, 8}};
    for (const auto& c : cases) {
        engine::SceneObject& banner = scene.createObject("Banner");
        // Inactive while the timer is added and set, so the component becomes active with its
        // delay already in place.
        banner.setActive(false);
        banner.addComponent<navigation::hideObjectTime>().segundos = c.segundos;
        banner.setActive(true);
        step(c.framesShown);
        EXPECT_TRUE(banner.activeSelf()) << c.segundos;
        step();
        EXPECT_FALSE(banner.activeSelf()) << c.segundos;
        banner.setActive(true);
        // Twelve frames are 3 s, longer than either delay, so a timer that restarted on activation
        // would have hidden the banner again.
        step(12);
        EXPECT_TRUE(banner.activeSelf()) << "the timer runs once, segundos " << c.segundos;
    }
}

TEST_F(SceneBehaviours, ADisabledTimerHidesNothingUntilItIsEnabled) {
    engine::SceneObject& banner = scene.createObject("Banner");
    auto& timer = banner.addComponent<navigation::hideObjectTime>();
    timer.segundos = 1;
    timer.setEnabled(false);
    step(12);
    EXPECT_TRUE(banner.activeSelf()) << "a disabled timer never starts";
    timer.setEnabled(true);
    // The first of these frames starts the timer, which leaves 0.75 s counted after the fourth;
    // the fifth completes the second.
    step(4);
    EXPECT_TRUE(banner.activeSelf()) << "the second counts from the frame the timer starts in";
    step();
    EXPECT_FALSE(banner.activeSelf());
}

TEST_F(SceneBehaviours, TheBackKeyQuitsOnItsRelease) {
    scene.createObject("Exit").addComponent<navigation::backButtonExit>();
    struct Frame {
        bool escapeHeld;
        bool quitAfter;
    };
    // Idle, pressed, still held, released: the quit request comes only with the change from held
    // to free, not from the key merely being up.
    for (const Frame& f : {Frame{false, false}, Frame{true, false}, Frame{true, false}, Frame{false, true}}) {
        world.input().next().setKey(engine::Key::Escape, f.escapeHeld);
        step();
        EXPECT_EQ(world.quitRequested(), f.quitAfter) << f.escapeHeld;
    }
}

TEST(FPSInputControllerResponse, KeepsTheDirectionWithASquaredLengthUpToOne) {
    struct Case {
        Vec3 stick;
        Vec3 direction;
    };
    // The stick (1, 0, 1) is about 1.41 long; its length is cut to 1 with the direction kept,
    // which leaves 1/√2 on each axis.
    const float diagonal = 1.0f / std::sqrt(2.0f);
    // The length is squared and capped at 1: 0.5 becomes 0.25, 3 becomes 1, and 0.6 with 0.8,
    // already of length 1, stays. The zero stick must give zero, not the result of dividing by its
    // length.
    const std::vector<Case> cases = {
        {{0.5f, 0.0f, 0.0f}, {0.25f, 0.0f, 0.0f}},        {{0.0f, 0.0f, -0.5f}, {0.0f, 0.0f, -0.25f}},
        {{1.0f, 0.0f, 1.0f}, {diagonal, 0.0f, diagonal}}, {{0.6f, 0.0f, 0.8f}, {0.6f, 0.0f, 0.8f}},
        {{3.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},         {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stick.x << ", " << c.stick.z);
        expectNear(FPSInputController::response(c.stick), c.direction);
    }
}

struct WalkInput : SceneBehaviours {
    // The base fixture is complete before these members are built, so player() can use the scene
    // here. The motor is looked up on the body and therefore comes after it.
    engine::SceneObject& body = player();
    FPSInputController& walk = body.addComponent<FPSInputController>();
    const platform::CharacterMotor& motor = *body.getComponent<platform::CharacterMotor>();

    void frame(float horizontal, float vertical, bool jump = false) {
        // Input is written to the coming frame and takes effect in the step below. All three
        // controls are set each time, so nothing stays held from an earlier call.
        world.input().next().setAxis("Horizontal", horizontal);
        world.input().next().setAxis("Vertical", vertical);
        world.input().next().setButton("Jump", jump);
        step();
    }
};

TEST_F(WalkInput, TheSticksDriveTheMotorInThePlayersAxes) {
    // A yaw of 90 takes the player's right onto -z and its forward onto +x. Half a stick to the
    // right thus becomes 0.25 along -z.
    body.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    frame(0.5f, 0.0f);
    expectNear(motor.inputMoveDirection, {0.0f, 0.0f, -0.25f});
    EXPECT_FALSE(motor.inputJump);
    frame(0.0f, 1.0f, true);
    expectNear(motor.inputMoveDirection, {1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(motor.inputJump);
}

TEST_F(WalkInput, AutomaticWalkGoesStraightAlongTheHeadAtFullLength) {
    walk.checkAutoWalk = true;
    body.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    // The sticks point right and back, yet the result is the full forward direction: in automatic
    // walk they do not count.
    frame(0.5f, -0.5f);
    expectNear(motor.inputMoveDirection, {1.0f, 0.0f, 0.0f});  // the player's own forward without a head
    engine::SceneObject& head = scene.createObject("Head");
    // The head faces -z while the body still faces +x, so the result tells which of the two gave
    // the direction.
    head.transform().setEulerAngles({0.0f, 180.0f, 0.0f});
    walk.head = head;
    frame(0.0f, 0.0f);
    expectNear(motor.inputMoveDirection, {0.0f, 0.0f, -1.0f});
}

TEST_F(SceneBehaviours, AWalkInputWithoutAMotorSaysSoAndSkipsItsFrames) {
    scene.createObject("Body").addComponent<FPSInputController>();
    step(2);
    EXPECT_EQ(log.texts(engine::LogLevel::Error),
              std::vector<std::string>{navigation::log_texts::kWalkInputWithoutMotor});
}

}  // namespace
