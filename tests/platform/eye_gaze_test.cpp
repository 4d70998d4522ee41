// The recorded gaze cast through an eye tracker's direction (platform/EyeGaze.h), beside the reticle's ray.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "GazeTestScene.h"
#include "platform/EyeGaze.h"

using namespace platform;
using namespace platform::test;

namespace {

// Looks `degrees` to the left of the head, except from `lostFrom` on; writes down every moment it is asked for.
struct FixedEyes : EyeGaze {
    float degrees = 0.0f;
    double lostFrom = 1e9;
    std::vector<double> asked;

    std::optional<engine::Vec3> direction(double time) override {
        asked.push_back(time);
        if (time >= lostFrom) return std::nullopt;
        const float a = glm::radians(degrees);
        return engine::Vec3(-std::sin(a), 0.0f, std::cos(a));
    }
};

using EyeGazeModule = GazeTestScene;

const char* hitName(const RaycastResult& hit) { return hit.hit() ? hit.object->name().c_str() : "none"; }

}  // namespace

TEST_F(EyeGazeModule, TheGazeLeavesTheHeadAlongItsRotationTimesTheEyesWhileTheReticleKeepsPointing) {
    PointerInputModule::setCurrentPointer(&pointer("Reticle"));
    handler<Recorder>(box("Ahead", 0, 5));
    box("LeftOfHead", -3, 5);
    box("RightOfHead", 3, 5);
    camera.transform().setEulerAngles({0.0f, 90.0f, 0.0f});  // the head turned to face +x: its left is +z
    box("TurnedAhead", 0, 0).transform().setPosition({5, 0, 0});
    box("TurnedLeft", 0, 0).transform().setPosition({5, 0, 3});
    FixedEyes eyes;
    eyes.degrees = std::atan(3.0f / 5.0f) * 180.0f / static_cast<float>(M_PI);
    eyes.lostFrom = 0.05;
    EyeTracking::use(world, &eyes, world.time().time());

    step(0.02);
    const EventSystem& system = *events.getComponent<EventSystem>();
    EXPECT_STREQ(hitName(system.pointerRaycast()), "TurnedAhead");
    EXPECT_STREQ(hitName(system.gazeRaycast()), "TurnedLeft");
    EXPECT_TRUE(system.gazeTracked());

    camera.transform().setEulerAngles({0.0f, 0.0f, 0.0f});
    step(0.02);
    EXPECT_STREQ(hitName(system.pointerRaycast()), "Ahead");
    EXPECT_STREQ(hitName(system.gazeRaycast()), "LeftOfHead");
    EXPECT_EQ(take(), (Journal{"Ahead:Enter"})) << "pointer events follow the reticle";

    step(0.02);  // asks for 0.04: still tracked
    step(0.02);  // asks for 0.06: lost
    EXPECT_FALSE(system.gazeTracked());
    EXPECT_FALSE(system.gazeRaycast().hit());
    EXPECT_STREQ(hitName(system.pointerRaycast()), "Ahead");
    EXPECT_TRUE(take().empty()) << "a gap in the eyes moves nothing the reticle points at";

    // Each frame asks for the moment its head pose was taken: the end of the frame before.
    ASSERT_EQ(eyes.asked.size(), 4u);
    for (size_t i = 0; i < eyes.asked.size(); ++i) EXPECT_NEAR(eyes.asked[i], 0.02 * static_cast<double>(i), 1e-9);
}

TEST_F(EyeGazeModule, WithoutEyesTheGazeIsTheReticlesRay) {
    PointerInputModule::setCurrentPointer(&pointer("Reticle"));
    box("Ahead", 0, 5);
    step();
    const EventSystem& system = *events.getComponent<EventSystem>();
    EXPECT_STREQ(hitName(system.gazeRaycast()), "Ahead");
    EXPECT_STREQ(hitName(system.pointerRaycast()), "Ahead");
    EXPECT_TRUE(system.gazeTracked());
}
