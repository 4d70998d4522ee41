/*
 * Checks rotations, parent and child poses and path lookup against values worked out by hand or by
 * a plain second calculation. The Euler tests need no world: they turn degrees into a quaternion
 * and then rotate a vector or read the angles back. The others build objects in a fresh World, set
 * local or world values on one transform, and read the outcome there or further down the chain.
 * The long test runs one sequence of changes in which every step starts from the hierarchy the
 * step before left behind.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/Scene.h"
#include "engine/World.h"
#include "tests/ExpectNear.h"

using namespace engine;

namespace {

// GoogleTest builds a new fixture for each test, so objects and names do not carry over between
// tests.
struct TransformTest : ::testing::Test {
    World world{{.consoleLog = false}};
    // A null parent makes a root object. The caller gets a reference and owns nothing.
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
    // Both the sine and the cosine of 45 degrees; the 0.5 and sqrt(0.75) below are those of 30
    // degrees.
    const float h = std::sqrt(0.5f);
    // The last row fixes the order of the turns: pitch 45 takes +z to (0, -h, h), then yaw 90
    // about the fixed y axis carries the z part onto +x, giving (h, -h, 0). Yaw first would leave
    // +x untouched by the pitch and give (1, 0, 0).
    const Case cases[] = {
        {"identity", {0, 0, 0}, {0, 0, 1}},
        {"yaw 90 turns +z towards +x", {0, 90, 0}, {1, 0, 0}},
        {"pitch 30 tips forward down", {30, 0, 0}, {0, -0.5f, std::sqrt(0.75f)}},
        {"pitch -30 tips forward up", {-30, 0, 0}, {0, 0.5f, std::sqrt(0.75f)}},
        {"pitch then yaw about fixed axes", {45, 90, 0}, {h, -h, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectNear(quatFromEuler(c.euler) * Vec3(0, 0, 1), c.forward);
    }
    expectNear(quatFromEuler({0, 0, 90}) * Vec3(1, 0, 0), {0, 1, 0});  // roll turns +x towards +y
}

TEST(Euler, ReadBackLiesInZeroTo360) {
    struct Case {
        const char* name;
        Vec3 given;
        Vec3 read;
    };
    // Negative angles come back with 360 added and a full turn is dropped, so -40 reads as 320 and
    // 370 as 10. At pitch 90 the yaw and roll axes line up and only their combination can be
    // recovered; the row expects all of it in yaw and a roll of zero.
    const Case cases[] = {
        {"tipped down 30", {30, 0, 0}, {30, 0, 0}},
        {"tipped up 30", {-30, 0, 0}, {330, 0, 0}},
        {"all three", {20, 200, -40}, {20, 200, 320}},
        {"yaw past a full turn", {0, 370, 0}, {0, 10, 0}},
        {"pitch 90 folds roll into yaw", {90, 30, 0}, {90, 30, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tolerance is in degrees. It has to allow for pitch near 90, where a tiny rounding
        // error in the quaternion becomes a much larger error in the angle.
        expectNear(eulerFromQuat(quatFromEuler(c.given)), c.read, 2e-3f);
    }
}

TEST_F(TransformTest, WorldPoseComposesParentAndLocal) {
    SceneObject& parent = make("Parent");
    parent.transform().setPosition({1, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    SceneObject& child = make("Child", &parent);
    child.transform().setLocalPosition({0, 0, 1});
    // Scale comes first, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), yaw 90
    // turns it to (2, 0, 0), and the parent's place adds 1.
    expectNear(child.transform().position(), {3, 0, 0});
    child.transform().setPosition({1, 4, 0});
    // The same steps undone in reverse: (1, 4, 0) less the parent's position is (0, 4, 0), the
    // turn about y leaves that alone, and halving gives (0, 2, 0).
    expectNear(child.transform().localPosition(), {0, 2, 0});
    expectNear(child.transform().eulerAngles(), {0, 90, 0});
}

TEST_F(TransformTest, TranslateMovesAlongTheObjectsOwnAxesUnderARotatedParent) {
    SceneObject& parent = make("Parent");
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({3, 3, 3});
    SceneObject& child = make("Child", &parent);
    child.transform().setLocalEulerAngles({0, 90, 0});  // faces world -z
    // Without a space argument the step follows the child's own axes. The two yaws of 90 add up to
    // 180, so one unit forward is world -z, and the parent's scale of 3 must not stretch it.
    child.transform().translate({0, 0, 1});
    expectNear(child.transform().position(), {0, 0, -1});  // scale is not applied
    child.transform().translate({0, 0, 1}, Space::World);
    expectNear(child.transform().position(), {0, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessToldOtherwise) {
    SceneObject& a = make("A");
    a.transform().setPosition({5, 0, 0});
    a.transform().setEulerAngles({0, 45, 0});
    SceneObject& b = make("B");
    b.transform().setPosition({1, 2, 3});
    b.transform().setParent(&a.transform());
    // By default the local pose is recomputed so that the world pose stays put under the new
    // parent.
    expectNear(b.transform().position(), {1, 2, 3});
    // False keeps the local values instead, so the object may jump in the world; with no parent
    // left, local and world position must agree.
    b.transform().setParent(nullptr, false);
    EXPECT_EQ(b.transform().parent(), nullptr);
    expectNear(b.transform().position(), b.transform().localPosition());
}

namespace {

// The world pose worked out from the local poses up the chain, as the definition gives it, every time.
Mat4 literalWorldMatrix(const Transform& t) {
    return t.parent() ? literalWorldMatrix(*t.parent()) * t.localMatrix() : t.localMatrix();
}

// Normalizes at every level, not once at the end, because the result is compared for exact
// equality and another rounding order could differ in the last bits.
Quat literalWorldRotation(const Transform& t) {
    return t.parent() ? glm::normalize(literalWorldRotation(*t.parent()) * t.localRotation()) : t.localRotation();
}

}  // namespace

// The world pose is kept between changes; each change below comes after the leaf's pose was read, and the pose
// read next must be the very bits of the literal composition.
TEST_F(TransformTest, TheWorldPoseFollowsEveryChangeAboveItAfterItWasRead) {
    Transform& root = make("Root").transform();
    Transform& middle = make("Middle", &root.object()).transform();
    Transform& leaf = make("Leaf", &middle.object()).transform();
    Transform& other = make("Other").transform();
    leaf.setLocalPosition({0.3f, -1.7f, 2.9f});
    // The order matters, as each change acts on what the earlier ones left. After a reparenting,
    // the former parent is moved as well, to show that the detached branch no longer follows it.
    // The lambdas hold references to the transforms and run only in the loop below.
    const struct {
        const char* name;
        std::function<void()> change;
    } steps[] = {
        {"the root is placed",
         [&] {
             root.setLocalPosition({1.1f, 2.2f, -3.3f});
         }},
        {"the middle turns",
         [&] {
             middle.setLocalRotation(quatFromEuler({10, 33, -7}));
         }},
        {"the root grows",
         [&] {
             root.setLocalScale({2.0f, 0.5f, 1.5f});
         }},
        {"the middle's Euler angles",
         [&] {
             middle.setLocalEulerAngles({-20, 71, 5});
         }},
        {"the root moves in the world",
         [&] {
             root.setPosition({-4.0f, 0.25f, 9.0f});
         }},
        {"the root turns in the world",
         [&] {
             root.setRotation(quatFromEuler({0, 200, 12}));
         }},
        {"the root turns about its axes",
         [&] {
             root.rotate({3, -8, 1});
         }},
        {"the middle steps along its axes",
         [&] {
             middle.translate({0.5f, 0, -2});
         }},
        {"the root looks at a point",
         [&] {
             root.lookAt({10, -3, 4});
         }},
        {"the leaf goes under another parent", [&] { leaf.setParent(&other); }},
        {"that parent moves",
         [&] {
             other.setLocalPosition({7, 7, 7});
         }},
        {"the old parent moves",
         [&] {
             middle.setLocalPosition({-1, 0, 0});
         }},
        {"the leaf comes back as it is", [&] { leaf.setParent(&middle, false); }},
        {"the middle becomes a root", [&] { middle.setParent(nullptr); }},
        {"its old parent moves",
         [&] {
             root.setLocalPosition({100, 0, 0});
         }},
        {"the middle goes under the other root", [&] { middle.setParent(&other, false); }},
        {"that root, two above the leaf, turns",
         [&] {
             other.setLocalRotation(quatFromEuler({5, 5, 5}));
         }},
        {"the leaf is placed in the world",
         [&] {
             leaf.setPosition({0.1f, 0.2f, 0.3f});
         }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        (void)leaf.localToWorldMatrix();
        (void)leaf.rotation();
        // The reads just above leave the leaf with an up-to-date pose, so a change that failed to
        // mark it stale would show up below.
        step.change();
        for (const Transform* t : {&root, &middle, &leaf, &other}) {
            SCOPED_TRACE(t->object().name());
            EXPECT_EQ(t->localToWorldMatrix(), literalWorldMatrix(*t));
            EXPECT_EQ(t->rotation(), literalWorldRotation(*t));
            // The position is checked separately, through the parent's matrix with w = 1 so that
            // translation counts; a root's position is simply its local one.
            EXPECT_EQ(t->position(), t->parent() ? Vec3(literalWorldMatrix(*t->parent()) * Vec4(t->localPosition(), 1))
                                                 : t->localPosition());
        }
    }
}

TEST_F(TransformTest, LookAtTurnsForwardOntoTheTarget) {
    SceneObject& o = make("O");
    o.transform().setPosition({0, 1, 0});
    o.transform().lookAt({3, 1, 0});
    expectNear(o.transform().forward(), {1, 0, 0});
    expectNear(o.transform().up(), {0, 1, 0});
    // The direction is (0, -6, 0), parallel to the up axis, so only forward is checked here.
    o.transform().lookAt({0, -5, 0});  // straight down: up cannot be kept, no NaN
    expectNear(o.transform().forward(), {0, -1, 0});
}

TEST_F(TransformTest, FindsObjectsByPath) {
    SceneObject& cart = make("Cart");
    SceneObject& panel = make("Panel", &cart);
    SceneObject& item = make("Item1", &panel);
    EXPECT_EQ(world.scene().find("Cart/Panel/Item1"), &item);
    // A search from a transform starts at its children and leaves out its own name, while the
    // scene's search starts with the root's name.
    EXPECT_EQ(&cart.transform().find("Panel/Item1")->object(), &item);
    EXPECT_EQ(world.scene().find("Cart/Nope"), nullptr);
    EXPECT_EQ(item.path(), "Cart/Panel/Item1");
}
