/*
 * Walks, drops and jumps a player capsule through small scenes and checks where it comes to rest.
 * A test sets input on the motor, runs the world in fixed steps, then reads the player's position,
 * the motor's velocity and the controller's grounded flag. Motor and controller sit on the same
 * object, and the player moves only while both are enabled. Most expected values follow from the
 * scene's geometry and a walking speed of 2 m/s.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/BoxCollider.h"
#include "engine/MeshCollider.h"
#include "engine/Scene.h"
#include "engine/SphereCollider.h"
#include "engine/World.h"
#include "platform/CharacterController.h"
#include "platform/CharacterMotor.h"

using namespace engine;
using platform::CharacterController;
using platform::CharacterMotor;

namespace {

constexpr double kStep = 0.02;   // one frame, one physics step
constexpr float kRest = 0.005f;  // how far from a surface a settled capsule may stand

struct CharacterScene {
    // Must stay the first member, because the references below are bound to objects it owns.
    World world{{.consoleLog = false}};
    SceneObject& player = world.scene().createObject("Player");
    CharacterController& controller = player.addComponent<CharacterController>();
    CharacterMotor& motor = player.addComponent<CharacterMotor>();

    // Centred at y = -0.5 and 1 m thick, the floor has its top at y = 0, so a standing player
    // reads a height of about 0.
    CharacterScene() { box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }

    BoxCollider& box(const std::string& name, const Vec3& centre, const Vec3& size) {
        SceneObject& object = world.scene().createObject(name);
        object.transform().setPosition(centre);
        BoxCollider& collider = object.addComponent<BoxCollider>();
        collider.size = size;
        return collider;
    }
    void run(double seconds) {
        // Rounding keeps a quotient that falls just below a whole number from losing a step;
        // run(kStep) is one step.
        for (long i = std::lround(seconds / kStep); i > 0; --i) world.step(kStep);
    }
    Vec3 position() const { return player.transform().position(); }
};

}  // namespace

// Input is cut to length 1 before its horizontal part is scaled by 2 m/s. (3, 0, 4) has length 5
// and becomes (0.6, 0, 0.8), giving 1.2 and 1.6 m/s. The tilted input already has length 1, so
// dropping its vertical part leaves 0.8 and 1.6 m/s.
TEST(Character, WalksAtWalkingSpeedAlongTheHorizontalPartOfItsInput) {
    CharacterScene t;
    const struct {
        const char* name;
        Vec3 input;
        Vec3 metresPerSecond;
    } cases[] = {
        {"forward", {0, 0, 1}, {0, 0, 2}},
        {"half left", {-0.5f, 0, 0}, {-1, 0, 0}},
        {"longer than 1 is walking speed", {3, 0, 4}, {1.2f, 0, 1.6f}},
        {"a tilted view walks slower", {0, -0.6f, 0.8f}, {0, 0, 1.6f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one scene, so each starts again from the origin; speed left from the
        // case before is gone after the first second.
        t.player.transform().setPosition({0, 0, 0});
        t.motor.inputMoveDirection = c.input;
        t.run(1.0);  // reaches its speed
        const Vec3 from = t.position();
        t.run(1.0);
        const Vec3 walked = t.position() - from;
        EXPECT_NEAR(walked.x, c.metresPerSecond.x, 1e-3f);
        EXPECT_NEAR(walked.z, c.metresPerSecond.z, 1e-3f);
        EXPECT_NEAR(t.position().y, 0.0f, kRest);
        EXPECT_TRUE(t.controller.isGrounded());
    }
}

TEST(Character, FallsUnderGravityOntoTheFloorAndStaysThere) {
    CharacterScene t;
    t.player.transform().setPosition({0, 3, 0});
    t.run(0.5);
    // Free fall for 0.5 s covers 1.23 m, leaving about 1.77 m. The tolerance leaves room for
    // adding up the fall in steps.
    EXPECT_NEAR(t.position().y, 3.0f - 0.5f * 9.81f * 0.25f, 0.1f);
    EXPECT_FALSE(t.controller.isGrounded());
    t.run(1.0);
    EXPECT_NEAR(t.position().y, 0.0f, kRest);
    EXPECT_TRUE(t.controller.isGrounded());
    EXPECT_EQ(t.motor.velocity().y, 0.0f);
    const Vec3 landed = t.position();
    t.run(2.0);
    EXPECT_NEAR(glm::distance(t.position(), landed), 0.0f, 1e-4f);
}

TEST(Character, AWallOfAnyShapeStopsItOneRadiusBeforeTheWall) {
    // Every wall's face towards the player is the plane z = 3.
    const struct {
        const char* name;
        float walkingSpeed;
        std::function<void(CharacterScene&)> build;
    } cases[] = {
        {"box", 2,
         [](CharacterScene& t) {
             t.box("Wall", {0, 1, 3.1f}, {10, 4, 0.2f});
         }},
        {"sphere", 2,
         [](CharacterScene& t) {
             SceneObject& ball = t.world.scene().createObject("Ball");
             // Centre at z = 5 less the radius of 2 puts the nearest point at z = 3, at a height
             // of 1 m, level with the capsule's body.
             ball.transform().setPosition({0, 1, 5});
             ball.addComponent<SphereCollider>().radius = 2;
         }},
        {"mesh", 2,
         [](CharacterScene& t) {
             t.world.scene().createObject("Panel").addComponent<MeshCollider>().setMesh(
                 {{-5, -1, 3}, {5, -1, 3}, {5, 3, 3}, {-5, 3, 3}}, {0, 1, 2, 0, 2, 3});
         }},
        {"flat box met at 40 m/s", 40,
         [](CharacterScene& t) {
             // At 40 m/s a step covers 0.8 m, more than the capsule's 0.5 m radius. Testing end
             // positions alone could let its centre cross this sheet of no thickness.
             t.box("Sheet", {0, 1, 3}, {10, 4, 0});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterScene t;
        c.build(t);
        t.motor.walkingSpeed = c.walkingSpeed;
        // Allows a change of 1e4 x 0.02 = 200 m/s in one step, so even the 40 m/s case is at full
        // speed at once.
        t.motor.acceleration = 1e4f;
        t.motor.inputMoveDirection = {0, 0, 1};
        t.run(3.0);
        EXPECT_NEAR(t.position().z, 3.0f - t.controller.radius, kRest);
        EXPECT_NEAR(t.position().x, 0.0f, kRest);
        // The motor reports the speed left after the wall has blocked it, not the speed the input
        // asks for.
        EXPECT_NEAR(t.motor.velocity().z, 0.0f, 0.1f);
    }
}

TEST(Character, SlidesAlongAWallItMeetsAtAnAngle) {
    CharacterScene t;
    t.box("Wall", {0, 1, 3.1f}, {40, 4, 0.2f});
    t.motor.inputMoveDirection = glm::normalize(Vec3(1, 0, 1));
    t.run(4.0);
    EXPECT_NEAR(t.position().z, 2.5f, kRest);
    // The diagonal input gives about 1.41 m/s along x, or 5.7 m in 4 s, so passing 4 m shows that
    // the wall takes only the motion into it.
    EXPECT_GT(t.position().x, 4.0f);
}

TEST(Character, StandsOnASlopeWithoutSlidingDownIt) {
    CharacterScene t;
    BoxCollider& ramp = t.box("Ramp", {0, 0, 0}, {10, 1, 10});
    ramp.object().transform().setEulerAngles({-20, 0, 0});
    t.player.transform().setPosition({0, 2, 0});
    t.run(1.0);
    const Vec3 landed = t.position();
    ASSERT_TRUE(t.controller.isGrounded());
    // Unopposed, gravity along a 20 degree slope would carry the player over 6 m in these 2 s.
    t.run(2.0);
    EXPECT_NEAR(glm::distance(t.position(), landed), 0.0f, 1e-3f);
}

TEST(Character, WalksUpALowStepAndIsStoppedByAHighOne) {
    const struct {
        float stepHeight;
        bool climbs;
    } cases[] = {{0.1f, true}, {0.4f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stepHeight);
        CharacterScene t;
        // The step spans z = 2 to 8 with its top at stepHeight. A climbing player covers just
        // under 8 m in 4 s, so it is still on top when its height is read.
        t.box("Step", {0, c.stepHeight / 2, 5}, {10, c.stepHeight, 6});
        t.motor.inputMoveDirection = {0, 0, 1};
        t.run(4.0);
        // Beyond 2.5 the whole 0.5 m radius has cleared the edge at z = 2; a blocked player stays
        // near 1.5.
        EXPECT_EQ(t.position().z > 2.5f + kRest, c.climbs);
        EXPECT_NEAR(t.position().y, c.climbs ? c.stepHeight : 0.0f, kRest);
    }
}

TEST(Character, JumpsToTheHeightItsSpeedGivesOrToTheCeiling) {
    const struct {
        const char* name;
        bool ceiling;
        float peak;
    } cases[] = {
        {"open sky", false, 4.0f * 4.0f / (2.0f * 9.81f)},
        {"ceiling 0.3 m above the head", true, 0.3f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterScene t;
        // The underside is at 2.8 - 0.5 = 2.3 m, and the head of the standing player is at 2 m.
        if (c.ceiling) t.box("Ceiling", {0, 2.8f, 0}, {10, 1, 10});
        // Lets the player settle on the floor, so that the jump starts from the ground.
        t.run(0.1);
        t.motor.inputJump = true;
        t.run(kStep);
        t.motor.inputJump = false;
        float peak = 0.0f;
        // These 2 s outlast the flight of about 0.8 s, so the loop sees the peak and the landing.
        for (int i = 0; i < 100; ++i) {
            t.run(kStep);
            peak = std::max(peak, t.position().y);
        }
        EXPECT_NEAR(peak, c.peak, 0.05f);
        EXPECT_NEAR(t.position().y, 0.0f, kRest);
        EXPECT_TRUE(t.controller.isGrounded());
    }
}

TEST(Character, IgnoresCollidersOnItsOwnObjectAndChildren) {
    CharacterScene t;
    SceneObject& cart = t.world.scene().createObject("Cart");
    cart.transform().setParent(&t.player.transform());
    // This box surrounds the player and reaches into the floor, so counting it as an obstacle
    // would upset both the walk and the resting height.
    cart.addComponent<BoxCollider>().size = {3, 3, 3};
    t.player.addComponent<SphereCollider>();
    t.motor.inputMoveDirection = {0, 0, 1};
    t.run(1.0);
    EXPECT_GT(t.position().z, 1.5f);
    EXPECT_NEAR(t.position().y, 0.0f, kRest);
}

TEST(Character, ADisabledMotorOrControllerLeavesThePlayerWhereItIs) {
    const struct {
        const char* name;
        bool motorOn;
        bool controllerOn;
    } cases[] = {
        {"motor disabled", false, true},
        {"controller disabled", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterScene t;
        // Starting in the air with forward input, the player would show both falling and walking;
        // exact equality requires that neither happens at all.
        t.player.transform().setPosition({0, 1, 0});
        t.motor.inputMoveDirection = {0, 0, 1};
        t.motor.setEnabled(c.motorOn);
        t.controller.setEnabled(c.controllerOn);
        t.run(1.0);
        EXPECT_EQ(t.position(), Vec3(0, 1, 0));
    }
}
