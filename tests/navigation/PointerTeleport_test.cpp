/*
 * Drives a teleport pointer through button presses and checks what it does to the marker, the
 * guide line, the rig, the log and the debug lines. Fire1 aims: it places and lights the marker
 * and draws the line to the hit point. Fire2 jumps: it moves the rig there, darkens the marker and
 * clears the line. A test sets the scene up, calls frame() for one step of input and reads the
 * results, so changes to the aim or the flags count from the next frame on.
 */
#include "navigation/PointerTeleport.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "navigation/DebugLine.h"
#include "navigation/NavigationLogTexts.h"
#include "navigation/StraightLineParam.h"
#include "platform/CharacterController.h"
#include "platform/CharacterMotor.h"
#include "tests/ExpectNear.h"
#include "tests/store/RecordingObserver.h"

namespace {

using engine::Vec3;
using engine::render::LineRenderer;
using navigation::DebugLine;
using navigation::PointerTeleport;

// A pointer at (0, 1, 0) looking straight down at ground whose top is at y = -8.5, a rig to move, a
// marker with a light and a straight guide line of ten points.
struct PointerTeleportTest : ::testing::Test {
    static constexpr Vec3 kOrigin{0.0f, 1.0f, 0.0f};
    static constexpr Vec3 kHit{0.0f, -8.5f, 0.0f};
    static constexpr Vec3 kRigStart{-3.0f, 0.0f, -3.0f};

    engine::World world{{.consoleLog = false}};
    engine::Scene& scene = world.scene();
    engine::SceneObject& ground = scene.createObject("Ground");
    engine::SceneObject& rig = scene.createObject("Rig");
    engine::SceneObject& marker = scene.createObject("Marker");
    engine::render::Light& light = marker.addComponent<engine::render::Light>();
    engine::SceneObject& guide = scene.createObject("Guide");
    LineRenderer& line = guide.addComponent<LineRenderer>();
    navigation::StraightLineParam& generator = guide.addComponent<navigation::StraightLineParam>();
    engine::SceneObject& pointer = scene.createObject("Pointer");
    PointerTeleport& teleport = pointer.addComponent<PointerTeleport>();

    PointerTeleportTest() {
        // The top at y = -8.5 comes from a box half a unit high above its centre at -9.
        ground.transform().setPosition({0.0f, -9.0f, 0.0f});
        ground.addComponent<engine::BoxCollider>();
        rig.transform().setPosition(kRigStart);
        // Lit at the start with a value of its own, so that a darkened marker can be told from an
        // untouched one.
        light.intensity = 1.0f;
        generator.line = line;
        pointer.transform().setPosition(kOrigin);
        aimAtGround();
        teleport.line = line;
        teleport.parent = rig;
        teleport.targetIndicator = marker;
        teleport.genLine = generator;
    }
    // The switch is static and would carry over into the next test if it stayed on.
    ~PointerTeleportTest() override { DebugLine::developmentView = false; }

    // Both buttons are written on every call, so one that is not asked for counts as released.
    // Input goes into the coming frame and must be set before the step that uses it.
    void frame(bool fire1, bool fire2, double dt = 0.25) {
        world.input().next().setButton("Fire1", fire1);
        world.input().next().setButton("Fire2", fire2);
        world.step(dt);
    }
    void aimAway() { pointer.transform().setEulerAngles({-90.0f, 0.0f, 0.0f}); }
    // A turn of +90 degrees about x points forward straight down, one of -90 straight up, where
    // there is nothing to hit.
    void aimAtGround() { pointer.transform().setEulerAngles({90.0f, 0.0f, 0.0f}); }
    // Counts over the whole scene. The guide owns one renderer, so whatever exceeds 1 belongs to
    // debug lines.
    size_t lineRenderers() const { return scene.findComponents<LineRenderer>().size(); }
};

TEST_F(PointerTeleportTest, AimingLightsTheMarkerAndDrawsTheScrollingLine) {
    frame(false, false);
    frame(true, false);  // 0.5 s since the scene loaded

    expectNear(marker.transform().position(), kHit);
    EXPECT_EQ(light.intensity, PointerTeleport::kLitIntensity);
    ASSERT_EQ(line.positionCount(), 10);
    // The line starts beside the pointer, at (2, 0.5, 0). The offset is in world axes: the pointer
    // is pitched by 90 degrees and the offset is not turned with it.
    expectNear(line.getPosition(0), kOrigin + Vec3(2.0f, -0.5f, 0.0f));
    // Ten points are spaced a tenth of the way apart, so the last one is at nine tenths and stops
    // short of the hit, here at (0.2, -7.6, 0).
    expectNear(line.getPosition(9),
               kOrigin + Vec3(2.0f, -0.5f, 0.0f) + (kHit - kOrigin - Vec3(2.0f, -0.5f, 0.0f)) * 0.9f);
    const engine::render::Material& material = line.material();
    // The offset goes with scene time, which is why a frame without a button runs first: two steps
    // of 0.25 s make the 0.5 s that give -2.
    EXPECT_FLOAT_EQ(material.mainTextureOffset().x, -2.0f);
    EXPECT_FLOAT_EQ(material.mainTextureOffset().y, 0.0f);
    // The scale follows the hit point's distance from the world origin, not the line's length.
    EXPECT_FLOAT_EQ(material.mainTextureScale().x, glm::length(kHit));
    EXPECT_FLOAT_EQ(material.mainTextureScale().y, 1.0f);
    expectNear(rig.transform().position(), kRigStart);
}

TEST_F(PointerTeleportTest, ViewHeightRaisesTheMarkerAndTheJump) {
    const struct {
        const char* name;
        bool useViewHeight;
        Vec3 placed;
    } cases[] = {
        {"off: the hit point itself", false, kHit},
        {"on: viewHeight above it", true, kHit + Vec3(0.0f, 7.0f, 0.0f)},
    };
    // Aiming and jumping are separate frames, so the raised height is checked for the marker and
    // for the rig on their own. With the default viewHeight of 7 the place is y = -8.5 + 7 = -1.5.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        teleport.useViewHeight = c.useViewHeight;
        frame(true, false);
        expectNear(marker.transform().position(), c.placed);
        frame(false, true);
        expectNear(rig.transform().position(), c.placed);
    }
    // Raised above the hit point, the marker looks down at it.
    expectNear(marker.transform().forward(), {0.0f, -1.0f, 0.0f});
}

TEST_F(PointerTeleportTest, JumpMovesTheRigDarkensTheMarkerAndClearsTheLine) {
    const struct {
        const char* name;
        bool debugNoJump;
        bool debugLine;
        bool moved;
        int pointsLeft;
    } cases[] = {
        {"a jump", false, false, true, 0},
        {"debugNoJump keeps the rig in place", true, false, false, 0},
        {"debugLine keeps the line", false, true, true, 10},
    };
    // Each case aims first, which lights the marker and gives the line its ten points; what is
    // dark or empty afterwards is the jump's doing. The marker goes dark in all three cases, even
    // when the rig stays.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rig.transform().setPosition(kRigStart);
        teleport.debugNoJump = c.debugNoJump;
        teleport.debugLine = c.debugLine;
        frame(true, false);
        frame(false, true);
        expectNear(rig.transform().position(), c.moved ? kHit : kRigStart);
        EXPECT_EQ(light.intensity, 0.0f);
        EXPECT_EQ(line.positionCount(), c.pointsLeft);
    }
}

TEST_F(PointerTeleportTest, AHeldJumpFollowsTheRayEveryFrame) {
    frame(false, true);
    expectNear(rig.transform().position(), kHit);
    // Lowering the ground by 10 moves the hit from -8.5 to -18.5. Fire2 is not released in
    // between, so the jump depends on the button being down, not on the moment it is pressed.
    ground.transform().setPosition({0.0f, -19.0f, 0.0f});
    frame(false, true);
    expectNear(rig.transform().position(), {0.0f, -18.5f, 0.0f});
}

TEST_F(PointerTeleportTest, EachJumpToANewSpotIsReported) {
    store::test::RecordingObserver recorded{world};
    frame(false, true);
    frame(false, true);  // the same spot: nothing moves
    // A new hit point would normally bring a second report; with debugNoJump the rig does not
    // move, and so nothing is reported. One event has to remain from three frames.
    ground.transform().setPosition({0.0f, -19.0f, 0.0f});
    teleport.debugNoJump = true;
    frame(false, true);
    EXPECT_EQ(recorded.events, std::vector<std::string>{"pointer Rig"});
    ASSERT_EQ(recorded.to.size(), 1u);
    EXPECT_EQ(recorded.from[0], kRigStart);
    expectNear(recorded.to[0], kHit);
}

TEST_F(PointerTeleportTest, AWalkingRigStaysWhereItJumpedTo) {
    // The floor's top at y = 0 lies above the ground, so the pointer's ray ends on it at (4, 0,
    // 4).
    engine::SceneObject& floor = scene.createObject("Floor");
    floor.addComponent<engine::BoxCollider>().size = {40.0f, 1.0f, 40.0f};
    floor.transform().setPosition({0.0f, -0.5f, 0.0f});
    rig.addComponent<platform::CharacterController>();
    rig.addComponent<platform::CharacterMotor>();
    rig.transform().setPosition({-3.0f, 0.0f, -3.0f});
    pointer.transform().lookAt({4.0f, 0.0f, 4.0f});

    frame(false, true);
    // One second without buttons gives the controller and the motor time to act. The rig must
    // neither return to its old place nor drift or sink from the new one.
    for (int i = 0; i < 20; ++i) frame(false, false, 0.05);
    expectNear(rig.transform().position(), {4.0f, 0.0f, 4.0f});
}

TEST_F(PointerTeleportTest, AJumpLandsOnlyOnGroundTheRigCanStandOn) {
    // The limit is compared with the tilt of the surface that was hit. Without a controller on the
    // rig the default applies, which the cases place between 40 and 50 degrees; with one, its own
    // slopeLimit decides in both directions.
    const struct {
        const char* name;
        float tilt;                       // the ground's slope, degrees
        std::optional<float> slopeLimit;  // of the rig's controller; none: a rig without one
        bool lands;
    } cases[] = {
        {"level ground", 0.0f, std::nullopt, true},
        {"a 40 degree slope", 40.0f, std::nullopt, true},
        {"a 50 degree slope, steeper than a controller's default", 50.0f, std::nullopt, false},
        {"the same slope under the rig controller's 60 degrees", 50.0f, 60.0f, true},
        {"a 30 degree slope over the rig controller's 20 degrees", 30.0f, 20.0f, false},
    };
    // Wide and thin, the box turns about its centre, which is right below the pointer, so the ray
    // meets it at each tilt used.
    ground.getComponent<engine::BoxCollider>()->size = {4.0f, 0.2f, 4.0f};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new body for each case, since some have a controller and some do not. It becomes the
        // teleport's parent before the frame and is destroyed at the end of the case.
        engine::SceneObject& body = scene.createObject("Body");
        body.transform().setPosition(kRigStart);
        if (c.slopeLimit) body.addComponent<platform::CharacterController>().slopeLimit = *c.slopeLimit;
        teleport.parent = body;
        ground.transform().setEulerAngles({c.tilt, 0.0f, 0.0f});
        frame(false, true);
        // Only whether it moved is checked, because the landing height changes with the tilt.
        EXPECT_EQ(body.transform().position() != kRigStart, c.lands);
        scene.destroyImmediate(body);
    }
}

TEST_F(PointerTeleportTest, AWallTakesNoJump) {
    store::test::RecordingObserver recorded{world};
    engine::SceneObject& wall = scene.createObject("Wall");
    wall.transform().setPosition({0.0f, 1.0f, 10.0f});
    wall.addComponent<engine::BoxCollider>();
    // Facing +z, the ray meets the wall's upright face at z = 10 - 0.5 = 9.5, far too steep to
    // stand on.
    pointer.transform().setEulerAngles({0.0f, 0.0f, 0.0f});

    frame(true, true);
    expectNear(marker.transform().position(), {0.0f, 1.0f, 9.5f});  // aiming still shows where it points
    expectNear(rig.transform().position(), kRigStart);
    EXPECT_TRUE(recorded.events.empty());
}

TEST_F(PointerTeleportTest, PointingAtNothing) {
    frame(true, false);
    aimAway();
    // Moved by hand to a place no ray leads to, so that any new placement of the marker would
    // show.
    marker.transform().setPosition({5.0f, 5.0f, 5.0f});

    frame(true, false);  // aiming changes nothing
    expectNear(marker.transform().position(), {5.0f, 5.0f, 5.0f});
    EXPECT_EQ(light.intensity, PointerTeleport::kLitIntensity);
    EXPECT_EQ(line.positionCount(), 10);

    frame(false, true);  // a jump only darkens the marker
    EXPECT_EQ(light.intensity, 0.0f);
    // With no hit the jump leaves the ten points standing, unlike a jump that lands, which clears
    // them.
    EXPECT_EQ(line.positionCount(), 10);
    expectNear(rig.transform().position(), kRigStart);
}

TEST_F(PointerTeleportTest, BothButtonsAimThenJump) {
    // With both buttons in one frame the order shows in the result: aiming after the jump would
    // leave the marker lit and the line drawn.
    frame(true, true);
    expectNear(marker.transform().position(), kHit);
    expectNear(rig.transform().position(), kHit);
    EXPECT_EQ(light.intensity, 0.0f);
    EXPECT_EQ(line.positionCount(), 0);
}

TEST_F(PointerTeleportTest, MouseAimGoesThroughTheMainCamera) {
    engine::SceneObject& head = scene.createObject("Head");
    // The camera is found by this tag; the test never hands it to the teleport.
    head.setTag("MainCamera");
    head.transform().setPosition({3.0f, 1.0f, 0.0f});
    head.transform().lookAt(kHit);
    const auto& camera = head.addComponent<engine::render::Camera>();
    teleport.debugWithMouse = true;
    // The pointer's own ray now hits nothing, so a jump can only come from the mouse ray.
    aimAway();
    const engine::render::PixelSize screen = camera.surfaceSize();
    // The middle of the surface gives a ray along the camera's forward direction, which lookAt
    // aimed at the hit point. The position goes into the same coming frame that frame() completes
    // with the buttons.
    world.input().next().mousePosition = {screen.width / 2.0f, screen.height / 2.0f};

    frame(false, true);
    expectNear(rig.transform().position(), kHit);
}

TEST_F(PointerTeleportTest, MouseAimWithoutACameraIsReportedOnce) {
    engine::LogCapture log(world.log());
    DebugLine::developmentView = true;
    // This frame still uses the pointer's ray and puts up the debug lines; the later count of 1
    // shows that they go away once there is no ray.
    frame(false, false);
    teleport.debugWithMouse = true;
    frame(true, true);
    frame(true, true);
    EXPECT_EQ(log.texts(engine::LogLevel::Error),
              std::vector<std::string>{navigation::log_texts::kTeleportWithoutCamera});
    expectNear(rig.transform().position(), kRigStart);
    EXPECT_EQ(light.intensity, 0.0f);
    EXPECT_EQ(lineRenderers(), 1u);  // without a ray there is nothing to draw
}

TEST(PointerTeleportScene, MissingReferencesAreReportedOnceAndSkipped) {
    engine::World world{{.consoleLog = false}};
    engine::LogCapture log(world.log());
    engine::SceneObject& bare = world.scene().createObject("BareMarker");
    engine::SceneObject& pointer = world.scene().createObject("Pointer");
    // A unit box at the origin, five units ahead of the pointer, gives the ray something to hit.
    // Otherwise the frames would count as pointing at nothing.
    world.scene().createObject("Wall").addComponent<engine::BoxCollider>().size = {1.0f, 1.0f, 1.0f};
    pointer.transform().setPosition({0.0f, 0.0f, -5.0f});
    PointerTeleport& teleport = pointer.addComponent<PointerTeleport>();

    // The second round repeats the same missing references and must add no entries: each text
    // appears once in the list below, in this order.
    for (int i = 0; i < 2; ++i) {
        world.input().next().setButton("Fire1", true);
        world.input().next().setButton("Fire2", true);
        world.step(0.02);
    }
    // An indicator assigned after the first step, here one without a light, adds no further error.
    teleport.targetIndicator = bare;
    world.step(0.02);
    EXPECT_EQ(log.texts(engine::LogLevel::Error),
              (std::vector<std::string>{navigation::log_texts::kTeleportWithoutLine,
                                        navigation::log_texts::kTeleportWithoutParent,
                                        navigation::log_texts::kTeleportWithoutIndicator,
                                        navigation::log_texts::kTeleportWithoutGenerator}));
    for (const engine::LogEntry& entry : log.entries()) EXPECT_EQ(entry.context, "Pointer");
}

TEST(PointerTeleportScene, AMarkerWithoutALightIsReported) {
    engine::World world{{.consoleLog = false}};
    engine::LogCapture log(world.log());
    PointerTeleport& teleport = world.scene().createObject("Pointer").addComponent<PointerTeleport>();
    teleport.targetIndicator = world.scene().createObject("Marker");
    // No button is pressed: one step is enough for the report when the marker is assigned before
    // it.
    world.step(0.02);
    EXPECT_TRUE(log.contains(navigation::log_texts::kTeleportIndicatorWithoutLight));
}

TEST_F(PointerTeleportTest, DebugLinesStayOutOfTheParticipantsView) {
    // The development view is off, so even an aiming frame that hits the ground leaves the guide's
    // renderer as the only one.
    frame(true, false);
    EXPECT_EQ(lineRenderers(), 1u);
    EXPECT_EQ(teleport.hitDebugLine().shown(), nullptr);
    EXPECT_EQ(teleport.rayDebugLine().shown(), nullptr);
}

TEST_F(PointerTeleportTest, DevelopmentViewShowsTheDebugLines) {
    DebugLine::developmentView = true;
    // The debug lines need no button. The red one runs to the hit, the blue one always 5 units
    // along the ray, here to y = 1 - 5 = -4.
    frame(false, false);
    ASSERT_NE(teleport.hitDebugLine().shown(), nullptr);
    ASSERT_NE(teleport.rayDebugLine().shown(), nullptr);
    EXPECT_EQ(teleport.hitDebugLine().shown()->color, engine::Color::red());
    // The size is asserted before the two points are read. A failed assertion leaves only this
    // lambda, and the test goes on.
    const auto expectLine = [](const std::vector<Vec3>& shown, Vec3 from, Vec3 to) {
        ASSERT_EQ(shown.size(), 2u);
        expectNear(shown[0], from);
        expectNear(shown[1], to);
    };
    expectLine(teleport.hitDebugLine().shown()->positions, kOrigin, kHit);
    EXPECT_EQ(teleport.rayDebugLine().shown()->color, engine::Color::blue());
    expectLine(teleport.rayDebugLine().shown()->positions, kOrigin, kOrigin + Vec3(0, -5, 0));
    EXPECT_EQ(lineRenderers(), 3u);

    // Without a hit the red line goes and the blue one stays, so the count falls from 3 to 2.
    aimAway();
    frame(false, false);
    EXPECT_EQ(teleport.hitDebugLine().shown(), nullptr);
    ASSERT_NE(teleport.rayDebugLine().shown(), nullptr);
    EXPECT_EQ(lineRenderers(), 2u);

    DebugLine::developmentView = false;
    frame(false, false);
    EXPECT_EQ(teleport.rayDebugLine().shown(), nullptr);
    EXPECT_EQ(lineRenderers(), 1u);
}

TEST_F(PointerTeleportTest, DisablingTheTeleportTakesItsDebugLinesAway) {
    DebugLine::developmentView = true;
    frame(false, false);
    teleport.setEnabled(false);
    // The count is taken after a further step with the teleport disabled; once it is enabled
    // again, one step brings both lines back.
    frame(false, false);
    EXPECT_EQ(lineRenderers(), 1u);
    teleport.setEnabled(true);
    aimAtGround();
    frame(false, false);
    EXPECT_EQ(lineRenderers(), 3u);
}

}  // namespace
