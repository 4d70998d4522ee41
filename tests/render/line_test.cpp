// A line's ribbon on the CPU: width, facing, texture coordinates and local-space points.

#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/render/LineRenderer.h"

using namespace engine;
using namespace engine::render;

namespace {

constexpr float kLineEpsilon = 1e-5f;

struct LineTest : ::testing::Test {
    World world{{.consoleLog = false}};
    // Declared after the world because members are initialised in order and the line's object is
    // created in that world, which owns it.
    LineRenderer& line = world.scene().createObject("Line").addComponent<LineRenderer>();
};

TEST_F(LineTest, RibbonHasTheWidthAcrossTheLineAsSeenFromTheEye) {
    line.positions = {Vec3(-1, 0, 0), Vec3(0, 0, 0), Vec3(1, 0, 0)};
    line.width = 0.2f;
    const Mesh ribbon = line.ribbon(Vec3(0, 0, -5));
    // Each of the 3 points gives a pair of vertices and each of the 2 segments two triangles. The
    // count is asserted because the loop indexes by it.
    ASSERT_EQ(ribbon.vertexCount(), 6u);
    EXPECT_EQ(ribbon.triangleCount(), 4u);
    for (size_t i = 0; i < 6; i += 2) {
        // Seen from -z the ribbon spreads in y, half the width to each side of its point.
        EXPECT_NEAR(std::abs(ribbon.positions()[i].y - ribbon.positions()[i + 1].y), 0.2f, kLineEpsilon);
        EXPECT_NEAR(ribbon.positions()[i].z, 0.0f, kLineEpsilon);
    }
    EXPECT_EQ(ribbon.uvs()[0], Vec2(0, 0));
    // u runs along the line and v across it: vertex 3 is the second of the middle point's pair, so
    // it has u 0.5 and v 1.
    EXPECT_EQ(ribbon.uvs()[3], Vec2(0.5f, 1));
    EXPECT_EQ(ribbon.uvs()[5], Vec2(1, 1));
    EXPECT_EQ(ribbon.problem(), "");
}

TEST_F(LineTest, RibbonSeenEndOnStaysWhole) {
    // The line runs straight away from the eye, so its direction and the view direction are
    // parallel and their cross product is zero. The ribbon needs another sideways direction here,
    // or its width would collapse.
    line.positions = {Vec3(0, 0, 0), Vec3(0, 0, 1)};
    const Mesh ribbon = line.ribbon(Vec3(0, 0, -5));
    EXPECT_NEAR(glm::distance(ribbon.positions()[0], ribbon.positions()[1]), line.width, kLineEpsilon);
}

TEST_F(LineTest, LocalPointsFollowTheObject) {
    line.useWorldSpace = false;
    line.positions = {Vec3(0, 0, 0), Vec3(1, 0, 0)};
    line.transform().setPosition(Vec3(0, 2, 0));
    line.transform().setEulerAngles(Vec3(0, 90, 0));
    const std::vector<Vec3> points = line.worldPoints();
    EXPECT_NEAR(glm::distance(points[0], Vec3(0, 2, 0)), 0.0f, kLineEpsilon);
    // A yaw of 90 degrees takes +x to -z, so (1, 0, 0) becomes (0, 0, -1) before the object's
    // height of 2 is added.
    EXPECT_NEAR(glm::distance(points[1], Vec3(0, 2, -1)), 0.0f, kLineEpsilon);
}

TEST_F(LineTest, FewerThanTwoPointsDrawNothing) {
    line.setPositionCount(1);
    EXPECT_EQ(line.ribbon(Vec3(0, 0, -5)).vertexCount(), 0u);
    line.setPositionCount(3);
    line.setPosition(2, Vec3(1, 2, 3));
    // Index 7 is past the 3 points: the write is ignored and doesn't grow the line, and reading it
    // back gives zero.
    line.setPosition(7, Vec3(9));
    EXPECT_EQ(line.getPosition(2), Vec3(1, 2, 3));
    EXPECT_EQ(line.getPosition(7), Vec3(0.0f));
    EXPECT_EQ(line.positionCount(), 3);
}

}  // namespace
