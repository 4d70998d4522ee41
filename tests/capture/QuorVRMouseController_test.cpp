// Mouse look as an operator meets it, in scripted frames: the look key held and let go with re-centring, the
// glide back on the critically damped spring, a look key of none, and the angle limits.

#include "capture/QuorVRMouseController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "capture/SmoothDamp.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/World.h"

namespace QuorToolKit {
namespace {

using namespace engine;

// What the operator does in one frame. The defaults are a mouse at rest with nothing held, so a
// test names only what differs.
struct Mouse {
    float x = 0.0f;
    float y = 0.0f;
    bool rightHeld = false;
    bool altHeld = false;
};

struct QuorVRMouseControllerTest : ::testing::Test {
    // Declared first because the members below are built from it.
    World world{{.consoleLog = false}};
    // Does not own the source: the world's input does, so the pointer is good only while that
    // source stays in place.
    ScriptedInput* scripted = nullptr;
    SceneObject& camera = world.scene().createObject("Camera");
    QuorVRMouseController& look = camera.addComponent<QuorVRMouseController>();

    QuorVRMouseControllerTest() {
        auto input = std::make_unique<ScriptedInput>();
        // Taken before the move, after which `input` is empty.
        scripted = input.get();
        world.input().setSource(std::move(input));
        // Set before the first frame, so this is the rotation that the look starts from and glides
        // back to.
        camera.transform().setLocalRotation(quatFromEuler(Vec3(0, 90, 0)));  // looking along +x
    }
    // Pushes one state for each step, so the two stay in pace. The state is built anew every time,
    // so a button not named in `mouse` counts as let go.
    void frame(const Mouse& mouse, double seconds = 0.02) {
        InputState state;
        state.setAxis("Mouse X", mouse.x);
        state.setAxis("Mouse Y", mouse.y);
        state.mouseButtons[1] = mouse.rightHeld;
        state.setKey(Key::LeftAlt, mouse.altHeld);
        scripted->push(state);
        world.step(seconds);
    }
    // Frames with the mouse at rest until the applied angles have come to the targets.
    void settle(bool rightHeld) {
        // 200 frames of 0.02 s make 4 s, twenty smoothing times of 0.2 s, after which the spring's
        // offset is negligible. The button must be passed on as it was, since letting go would
        // move the target.
        for (int i = 0; i < 200; ++i) frame({.rightHeld = rightHeld});
    }
};

// From rest at `start`, the spring's offset from its target after t seconds: (1 + w t) e^(-w t), w = 2 / T.
float glide(float start, double t, double smoothTime) {
    const double w = 2.0 / smoothTime;
    return float(start * (1.0 + w * t) * std::exp(-w * t));
}

TEST_F(QuorVRMouseControllerTest, HoldingTheRightButtonLooksAndLettingGoGlidesBackToTheStart) {
    frame({.x = 2.0f, .y = 0.8f, .rightHeld = true});
    EXPECT_EQ(look.targetAngles(), Vec3(10.0f, 25.0f, 0.0f)) << "12.5 degrees per unit: pitch from y, yaw from x";
    EXPECT_GT(look.followAngles().y, 0.0f);
    EXPECT_LT(look.followAngles().y, 25.0f) << "the view eases toward the target";
    // Brings the spring to rest with the button still held, as the comparison with glide further
    // down needs.
    settle(true);
    EXPECT_NEAR(look.followAngles().x, 10.0f, 1e-3f);
    EXPECT_NEAR(look.followAngles().y, 25.0f, 1e-3f);
    const Vec3 forward = camera.transform().forward();
    EXPECT_NEAR(forward.y, std::sin(glm::radians(10.0f)), 1e-4f) << "the mouse moved up looks up";
    EXPECT_NEAR(std::atan2(forward.z, forward.x), glm::radians(-25.0f), 1e-4f) << "turned 25 degrees right of +x";

    frame({.x = 3.0f});  // let go: the mouse no longer counts
    EXPECT_EQ(look.targetAngles(), Vec3(0.0f));
    // Counts from 1 because the frame that let go was already the first of the glide: 25 frames of
    // 0.02 s are the 0.5 s given to glide.
    for (int i = 1; i < 25; ++i) frame({});
    EXPECT_NEAR(look.followAngles().x, glide(10.0f, 0.5, 0.2), 1e-4f);
    EXPECT_NEAR(look.followAngles().y, glide(25.0f, 0.5, 0.2), 1e-4f);
    settle(false);
    // The angle of the rotation between the current and the starting one, which is zero when they
    // agree.
    EXPECT_LT(glm::angle(camera.transform().localRotation() * glm::inverse(quatFromEuler(Vec3(0, 90, 0)))), 1e-3f)
        << "back at the starting rotation";
}

// Each case reaches 0.3 s of scaled time by another road: 18 / 60, 6 * 0.05 and 30 * 0.02 * 0.5.
// All must therefore end at the same offset, 4 * e^-3 or about a fifth of the start.
TEST_F(QuorVRMouseControllerTest, TheGlideFollowsTheFramesScaledTimeAtAnyFrameRate) {
    const struct {
        const char* name;
        double frameSeconds;
        int frames;
        double timeScale;
        double glideSeconds;  // of scaled time
    } cases[] = {
        {"60 frames a second", 1.0 / 60.0, 18, 1.0, 0.3},
        {"20 frames a second", 0.05, 6, 1.0, 0.3},
        {"at half speed", 0.02, 30, 0.5, 0.3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case turns and settles at normal speed; its own scale applies only from the glide
        // on.
        world.time().setTimeScale(1.0);
        frame({.y = 2.0f, .rightHeld = true});
        settle(true);
        const float start = look.followAngles().x;
        world.time().setTimeScale(c.timeScale);
        for (int i = 0; i < c.frames; ++i) frame({}, c.frameSeconds);
        EXPECT_NEAR(look.followAngles().x, glide(start, c.glideSeconds, 0.2), 1e-3f);
        EXPECT_GE(look.followAngles().x, 0.0f) << "no swing past the target";
        // Brings the angles back to zero, so the next case's 25 degrees start from the same place.
        settle(false);
    }
}

// One unit of mouse movement turns the target by 12.5 degrees if it counts at all. The second
// frame then holds nothing, and the target either stays or returns to 0. With a key of none there
// is no letting go, so the target stays although re-centring is on.
TEST_F(QuorVRMouseControllerTest, WhichControlLooksAndWhetherLettingGoReCentres) {
    const struct {
        const char* name;
        HoldKey key;
        bool autoReCenter;
        Mouse moved;
        float yawAfterLettingGo;  // the target, a frame after the move with nothing held
    } cases[] = {
        {"right button, re-centring", HoldKey::mouse(1), true, {.x = 1.0f, .rightHeld = true}, 0.0f},
        {"right button, staying", HoldKey::mouse(1), false, {.x = 1.0f, .rightHeld = true}, 12.5f},
        {"a keyboard key", HoldKey{Key::LeftAlt}, true, {.x = 1.0f, .altHeld = true}, 0.0f},
        {"none: always looking", HoldKey{}, true, {.x = 1.0f}, 12.5f},
        {"unheld: the mouse is ignored", HoldKey::mouse(1), false, {.x = 1.0f}, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An object of its own for each case starts its controller from fresh angles; the
        // fixture's own controller also gets the input but is not looked at.
        SceneObject& other = world.scene().createObject(c.name);
        auto& controller = other.addComponent<QuorVRMouseController>();
        controller.mouseLookKey = c.key;
        controller.autoReCenter = c.autoReCenter;
        frame(c.moved);
        frame({});
        EXPECT_EQ(controller.targetAngles().y, c.yawAfterLettingGo);
        world.scene().destroyImmediate(other);
    }
}

// 100 units would be 1250 degrees, cut to 180. Pitch comes first in the vector and follows y,
// hence -180 before 180.
TEST_F(QuorVRMouseControllerTest, TheTargetsStayWithinHalfATurnEachWay) {
    frame({.x = 100.0f, .y = -100.0f, .rightHeld = true});
    EXPECT_EQ(look.targetAngles(), Vec3(-180.0f, 180.0f, 0.0f));
}

// The velocity is passed in and out. The jump must also clear it, or the old motion would carry
// into the next call.
TEST(SmoothDamp, ANonPositiveSmoothingTimeJumpsToTheTarget) {
    float velocity = 3.0f;
    EXPECT_EQ(SmoothDamp(1.0f, 5.0f, velocity, 0.0f, 0.02f), 5.0f);
    EXPECT_EQ(velocity, 0.0f);
}

}  // namespace
}  // namespace QuorToolKit
