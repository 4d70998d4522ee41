/*
 * Checks how a camera pose is read from comma-separated text and turned into a rotation. The full
 * form has five numbers, x, y, z, yaw and pitch, while the level form leaves the pitch out and
 * sets it to 0. Both return an empty result for text they refuse, and the last test fixes the
 * directions in which the angles turn the view.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "session/ShotPose.h"

TEST(ShotPose, ReadsFiveNumbers) {
    const auto pose = session::parseShotPose("1.5,-2,3e1,90,-12.25");
    ASSERT_TRUE(pose);
    // Compared exactly, which works because these values have exact float forms; 3e1 is read as
    // 30.
    EXPECT_EQ(pose->position, engine::Vec3(1.5f, -2.0f, 30.0f));
    EXPECT_EQ(pose->yaw, 90.0f);
    EXPECT_EQ(pose->pitch, -12.25f);
}

TEST(ShotPose, RefusesWhatIsNotFiveFiniteNumbers) {
    // The value 1e40 is finite as a double but above the largest float, about 3.4e38, so it is
    // refused like an infinity.
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"empty", ""},
        {"four numbers", "0,1.6,0,90"},
        {"six numbers", "0,1.6,0,90,0,0"},
        {"an empty field", "0,,0,90,0"},
        {"a trailing comma", "0,1.6,0,90,0,"},
        {"a word", "0,1.6,zero,90,0"},
        {"a unit", "0,1.6m,0,90,0"},
        {"spaces", "0, 1.6, 0, 90, 0"},
        {"not a number", "0,1.6,0,nan,0"},
        {"infinite", "0,1.6,0,90,inf"},
        {"beyond a float", "0,1.6,0,90,1e40"},
        {"semicolons", "0;1.6;0;90;0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(session::parseShotPose(c.text)) << c.text;
    }
}

TEST(ShotPose, ALevelPoseIsFourNumbersWithNoPitch) {
    const auto pose = session::parseLevelPose("1.5,-2,3e1,90");
    ASSERT_TRUE(pose);
    EXPECT_EQ(pose->position, engine::Vec3(1.5f, -2.0f, 30.0f));
    EXPECT_EQ(pose->yaw, 90.0f);
    EXPECT_EQ(pose->pitch, 0.0f);
    for (const char* refused : {"0,1.6,0,90,0", "0,1.6,0", "0,1.6,0,90,", "0,1.6,0,inf"})
        EXPECT_FALSE(session::parseLevelPose(refused)) << refused;
}

TEST(ShotPose, YawTurnsTowardsXAndPitchTipsTheViewDown) {
    // Turns the unit vector along +z, the view at yaw 0 and pitch 0, by the pose's rotation.
    const auto forward = [](float yaw, float pitch) {
        return session::shotRotation({.position = engine::Vec3(0.0f), .yaw = yaw, .pitch = pitch}) *
               engine::Vec3(0, 0, 1);
    };
    EXPECT_LT(glm::distance(forward(0, 0), engine::Vec3(0, 0, 1)), 1e-5f);
    EXPECT_LT(glm::distance(forward(90, 0), engine::Vec3(1, 0, 0)), 1e-5f);
    EXPECT_LT(glm::distance(forward(0, 90), engine::Vec3(0, -1, 0)), 1e-5f);
    // Yaw 180 faces -z, then pitch 45 splits the view evenly between down and ahead: sin 45° = cos
    // 45° ≈ 0.7071.
    EXPECT_LT(glm::distance(forward(180, 45), engine::Vec3(0, -0.70710677f, -0.70710677f)), 1e-5f);
}
