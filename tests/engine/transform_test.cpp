#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/World.h"

using namespace engine;

namespace {

void expectVec(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct TransformTest : ::testing::Test {
    World world{{.consoleLog = false}};
    SceneObject& make(const char* name, SceneObject* parent = nullptr) {
        return world.scene().createObject(name, parent);
    }
};

}  // namespace

TEST(Euler, AxesFollowTheLeftHandedConvention) {
    struct Case {
        const char* name;
        Vec3 euler;
        Vec3 forward;
    };
    const float h = std::sqrt(0.5f);
    const Case cases[] = {
        {"identity", {0, 0, 0}, {0, 0, 1}},
        {"yaw 90 turns +z towards +x", {0, 90, 0}, {1, 0, 0}},
        {"pitch 30 tips forward down", {30, 0, 0}, {0, -0.5f, std::sqrt(0.75f)}},
        {"pitch -30 tips forward up", {-30, 0, 0}, {0, 0.5f, std::sqrt(0.75f)}},
        {"pitch then yaw about fixed axes", {45, 90, 0}, {h, -h, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectVec(quatFromEuler(c.euler) * Vec3(0, 0, 1), c.forward);
    }
    expectVec(quatFromEuler({0, 0, 90}) * Vec3(1, 0, 0), {0, 1, 0});  // roll turns +x towards +y
}

TEST(Euler, ReadBackLiesInZeroTo360) {
    struct Case {
        const char* name;
        Vec3 given;
        Vec3 read;
    };
    const Case cases[] = {
        {"tipped down 30", {30, 0, 0}, {30, 0, 0}},
        {"tipped up 30", {-30, 0, 0}, {330, 0, 0}},
        {"all three", {20, 200, -40}, {20, 200, 320}},
        {"yaw past a full turn", {0, 370, 0}, {0, 10, 0}},
        {"pitch 90 folds roll into yaw", {90, 30, 0}, {90, 30, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectVec(eulerFromQuat(quatFromEuler(c.given)), c.read, 2e-3f);
    }
}

TEST_F(TransformTest, WorldPoseComposesParentAndLocal) {
    SceneObject& parent = make("Parent");
    parent.transform().setPosition({1, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    SceneObject& child = make("Child", &parent);
    child.transform().setLocalPosition({0, 0, 1});
    expectVec(child.transform().position(), {3, 0, 0});
    child.transform().setPosition({1, 4, 0});
    expectVec(child.transform().localPosition(), {0, 2, 0});
    expectVec(child.transform().eulerAngles(), {0, 90, 0});
}

TEST_F(TransformTest, TranslateMovesAlongTheObjectsOwnAxesUnderARotatedParent) {
    SceneObject& parent = make("Parent");
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({3, 3, 3});
    SceneObject& child = make("Child", &parent);
    child.transform().setLocalEulerAngles({0, 90, 0});  // faces world -z
    child.transform().translate({0, 0, 1});
    expectVec(child.transform().position(), {0, 0, -1});  // scale is not applied
    child.transform().translate({0, 0, 1}, Space::World);
    expectVec(child.transform().position(), {0, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessToldOtherwise) {
    SceneObject& a = make("A");
    a.transform().setPosition({5, 0, 0});
    a.transform().setEulerAngles({0, 45, 0});
    SceneObject& b = make("B");
    b.transform().setPosition({1, 2, 3});
    b.transform().setParent(&a.transform());
    expectVec(b.transform().position(), {1, 2, 3});
    b.transform().setParent(nullptr, false);
    EXPECT_EQ(b.transform().parent(), nullptr);
    expectVec(b.transform().position(), b.transform().localPosition());
}

TEST_F(TransformTest, LookAtTurnsForwardOntoTheTarget) {
    SceneObject& o = make("O");
    o.transform().setPosition({0, 1, 0});
    o.transform().lookAt({3, 1, 0});
    expectVec(o.transform().forward(), {1, 0, 0});
    expectVec(o.transform().up(), {0, 1, 0});
    o.transform().lookAt({0, -5, 0});  // straight down: up cannot be kept, no NaN
    expectVec(o.transform().forward(), {0, -1, 0});
}

TEST_F(TransformTest, FindsObjectsByPath) {
    SceneObject& cart = make("Cart");
    SceneObject& panel = make("Panel", &cart);
    SceneObject& item = make("Item1", &panel);
    EXPECT_EQ(world.scene().find("Cart/Panel/Item1"), &item);
    EXPECT_EQ(&cart.transform().find("Panel/Item1")->object(), &item);
    EXPECT_EQ(world.scene().find("Cart/Nope"), nullptr);
    EXPECT_EQ(item.path(), "Cart/Panel/Item1");
}
