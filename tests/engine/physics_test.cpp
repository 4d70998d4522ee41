/*
 * Places colliders in an otherwise empty World and casts rays at them, comparing distance, point
 * and normal with values worked out from the shape's position, size and scale. Casts follow
 * changes directly, with no world step in between, so the physics must see the current transforms
 * and enabled states at each call. Default shapes reach 0.5 from their centre, which is where
 * results such as 9.5 for a shape at 10 come from.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/BoxCollider.h"
#include "engine/Log.h"
#include "engine/MeshCollider.h"
#include "engine/Scene.h"
#include "engine/SphereCollider.h"
#include "engine/World.h"
#include "tests/ExpectNear.h"

using namespace engine;

namespace {

constexpr float kTolerance = 1e-4f;

struct PhysicsTest : ::testing::Test {
    World world{{.consoleLog = false}};

    template <typename T>
    T& shapeAt(const std::string& name, const Vec3& position) {
        SceneObject& object = world.scene().createObject(name);
        object.transform().setPosition(position);
        return object.addComponent<T>();
    }
    std::optional<RaycastHit> cast(const Vec3& origin, const Vec3& direction, float maxDistance = Physics::kUnlimited) {
        return world.physics().raycast(Ray{origin, direction}, maxDistance);
    }
};

}  // namespace

TEST_F(PhysicsTest, RayHitsTheNearestColliderWithPointNormalAndDistance) {
    // The far box is created first, so a hit on it would mean that creation order won over
    // distance.
    shapeAt<BoxCollider>("Far", {0, 0, 20});
    shapeAt<SphereCollider>("Near", {0, 0, 10});
    auto hit = cast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object().name(), "Near");
    EXPECT_NEAR(hit->distance, 9.5f, kTolerance);
    expectNear(hit->point, {0, 0, 9.5f});
    expectNear(hit->normal, {0, 0, -1});
}

TEST_F(PhysicsTest, DefaultLengthIsUnlimitedAndAGivenLengthIsInclusive) {
    // The front face lies at 1000.5 - 0.5 = 1000, exactly the second cast's limit and just past
    // the third's.
    shapeAt<BoxCollider>("Box", {0, 0, 1000.5f});
    EXPECT_TRUE(cast({0, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(cast({0, 0, 0}, {0, 0, 1}, 1000.0f));
    EXPECT_FALSE(cast({0, 0, 0}, {0, 0, 1}, 999.99f));
}

TEST_F(PhysicsTest, DirectionNeedNotBeUnitLengthAndAZeroDirectionHitsNothing) {
    shapeAt<BoxCollider>("Box", {0, 0, 5});
    // The length 40 does not scale the result: the distance is still 5 - 0.5 = 4.5.
    auto hit = cast({0, 0, 0}, {0, 0, 40});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.5f, kTolerance);
    EXPECT_FALSE(cast({0, 0, 0}, {0, 0, 0}));
    EXPECT_FALSE(cast({NAN, 0, 0}, {0, 0, 1}));
}

TEST_F(PhysicsTest, RayFromInsideAVolumeHitsWhereItLeaves) {
    // Half of size 2 puts the exit face at x = 1; the normal points back against the ray, not
    // outward.
    shapeAt<BoxCollider>("Box", {0, 0, 0}).size = {2, 2, 2};
    auto hit = cast({0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 1.0f, kTolerance);
    expectNear(hit->normal, {-1, 0, 0});
}

TEST_F(PhysicsTest, BoxFollowsRotationAndNonUniformScale) {
    BoxCollider& box = shapeAt<BoxCollider>("Box", {0, 0, 10});
    // Half the unit box times 4 is 2. After the turn it spans x from -2 to 2, so a ray from x =
    // -10 travels 8.
    box.object().transform().setLocalScale({1, 1, 4});
    box.object().transform().setRotation(quatFromEuler({0, 90, 0}));
    // Turned a quarter about y, the box's long local z edge lies along world x.
    auto hit = cast({-10, 0, 10}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 8.0f, kTolerance);
    expectNear(hit->normal, {-1, 0, 0});
    Bounds bounds = box.bounds();
    expectNear(bounds.center, {0, 0, 10});
    expectNear(bounds.extents, {2, 0.5f, 0.5f});
}

TEST_F(PhysicsTest, SphereRadiusFollowsTheLargestScale) {
    SphereCollider& sphere = shapeAt<SphereCollider>("Ball", {3, 0, 0});
    // Radius 0.5 times the largest scale 2 gives 1 on each axis, so the ball at x = 3 is entered
    // at x = 2.
    sphere.object().transform().setLocalScale({1, 2, 1});
    EXPECT_NEAR(sphere.worldRadius(), 1.0f, kTolerance);
    expectNear(sphere.bounds().extents, {1, 1, 1});
    auto hit = cast({0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 2.0f, kTolerance);
}

TEST_F(PhysicsTest, MeshIsHitFromEitherFaceAndSkipsBrokenTriangles) {
    LogCapture log(world.log());
    MeshCollider& mesh = shapeAt<MeshCollider>("Quad", {0, 0, 5});
    // Ten indices: 0 1 2 and 0 2 3 form the square, 0 9 1 points past its four vertices, and the
    // last 2 stands alone.
    mesh.setMesh({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}, {0, 1, 2, 0, 2, 3, 0, 9, 1, 2});
    // One warning for the triangle with index 9, one for the index left over after the last triangle.
    ASSERT_EQ(log.texts(LogLevel::Warning).size(), 2u);
    for (const std::string& text : log.texts(LogLevel::Warning))
        EXPECT_NE(text.find("\"Quad\""), std::string::npos) << text;
    mesh.bounds();
    EXPECT_EQ(log.entries().size(), 2u) << "said once per mesh";

    for (float side : {-1.0f, 1.0f}) {
        // Side -1 starts at z = 10 and goes down, side 1 starts at z = 0 and goes up; both are 5
        // from the square.
        auto hit = cast({0.5f, 0.2f, 5 - 5 * side}, {0, 0, side});
        ASSERT_TRUE(hit) << "side " << side;
        EXPECT_NEAR(hit->distance, 5.0f, kTolerance);
        expectNear(hit->normal, {0, 0, -side});
    }
    expectNear(mesh.bounds().extents, {1, 1, 0});
    EXPECT_FALSE(cast({1.5f, 0, 0}, {0, 0, 1}));
}

TEST_F(PhysicsTest, OnlyEnabledCollidersOnActiveObjectsTakePart) {
    BoxCollider& box = shapeAt<BoxCollider>("Box", {0, 0, 5});
    box.setEnabled(false);
    EXPECT_FALSE(cast({0, 0, 0}, {0, 0, 1}));
    box.setEnabled(true);
    EXPECT_TRUE(cast({0, 0, 0}, {0, 0, 1}));
    box.object().setActive(false);
    EXPECT_FALSE(cast({0, 0, 0}, {0, 0, 1}));
    box.object().setActive(true);
    world.scene().destroyImmediate(box.object());
    EXPECT_FALSE(cast({0, 0, 0}, {0, 0, 1}));
    // Casts would also miss a disabled collider that is still listed, so the list itself is
    // checked.
    EXPECT_TRUE(world.physics().colliders().empty());
}

TEST_F(PhysicsTest, ClonedCollidersTakePartWithTheirCopiedShape) {
    BoxCollider& box = shapeAt<BoxCollider>("Box", {0, 0, 5});
    box.size = {4, 4, 4};
    // The copy keeps size 4, so its near face is at -5 + 2 = -3. The original stands behind the
    // ray.
    SceneObject& copy = world.scene().clone(box.object());
    copy.transform().setPosition({0, 0, -5});
    auto hit = cast({0, 0, 0}, {0, 0, -1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->object(), &copy);
    EXPECT_NEAR(hit->distance, 3.0f, kTolerance);
}

// Casts between moves: each one sees the box where it stands now, flattened or turned.
TEST_F(PhysicsTest, ABoxMovedBetweenCastsIsHitWhereItNowStands) {
    auto& box = shapeAt<BoxCollider>("Box", {0, 0, 10});
    Transform& place = box.object().transform();
    const struct {
        const char* name;
        Vec3 position;
        Vec3 scale;
        Vec3 euler;
        std::optional<float> distance;
    } steps[] = {
        {"where it was made", {0, 0, 10}, {1, 1, 1}, {0, 0, 0}, 9.5f},
        {"moved nearer", {0, 0, 5}, {1, 1, 1}, {0, 0, 0}, 4.5f},
        {"flattened to nothing", {0, 0, 5}, {1, 1, 0}, {0, 0, 0}, std::nullopt},
        {"stretched along the ray", {0, 0, 5}, {1, 1, 4}, {0, 0, 0}, 3.0f},
        {"turned to lie across it", {0, 0, 5}, {1, 1, 4}, {0, 90, 0}, 4.5f},
    };
    // Each step sets all three values, so no case depends on the one before. Scale 4 reaches 2
    // towards the ray, 5 - 2 = 3; turned by 90 degrees the reach is 0.5 again, giving 4.5.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        place.setPosition(step.position);
        place.setLocalScale(step.scale);
        place.setLocalEulerAngles(step.euler);
        const auto hit = cast({0, 0, 0}, {0, 0, 1});
        ASSERT_EQ(hit.has_value(), step.distance.has_value());
        if (hit) {
            EXPECT_NEAR(hit->distance, *step.distance, kTolerance);
        }
    }
}
