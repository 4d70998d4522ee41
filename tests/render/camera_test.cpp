// Camera maths without a GPU: rays through viewport and screen points, projecting world points,
// perspective and orthographic, the main camera, and copying another camera.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "tests/ExpectNear.h"

using namespace engine;
using namespace engine::render;

namespace {

// Absolute tolerance for each compared value, in whatever unit that value has: metres, pixels or
// the components of a unit vector.
constexpr float kEpsilon = 1e-4f;

// Each test gets a fresh world with no renderer attached, so nothing but the test itself sets the
// cameras' display size or moves them.
struct CameraTest : ::testing::Test {
    World world{{.consoleLog = false}};

    // The default tag makes the new camera a candidate for Camera::main; pass another tag for one
    // that must not be picked. The world owns the object, so the returned reference ends with the
    // camera.
    Camera& addCamera(const char* name, const Vec3& position, const Vec3& euler, const char* tag = "MainCamera") {
        SceneObject& object = world.scene().createObject(name);
        object.setTag(tag);
        object.transform().setPosition(position);
        object.transform().setEulerAngles(euler);
        Camera& camera = object.addComponent<Camera>();
        // Without a renderer the surface size has to be given by hand. The pixel numbers in the
        // tests and the 2:1 aspect of the corner rays rest on these 200 x 100 pixels.
        camera.setDisplaySize({200, 100});
        return camera;
    }
};

TEST_F(CameraTest, ViewportCentreLooksForwardFromTheNearPlane) {
    Camera& camera = addCamera("Camera", Vec3(1, 2, 3), Vec3(0, 90, 0));
    const Ray ray = camera.viewportPointToRay(Vec2(0.5f));
    // A yaw of 90 degrees turns forward from +z to +x. The ray starts on the near plane, not at
    // the eye: x is 1 plus the default near distance of 0.3.
    expectNear(ray.direction, Vec3(1, 0, 0), kEpsilon, "direction");
    expectNear(ray.origin, Vec3(1.3f, 2, 3), kEpsilon, "origin");
}

TEST_F(CameraTest, ViewportCornersSpanTheFieldOfViewAndAspect) {
    Camera& camera = addCamera("Camera", Vec3(0), Vec3(0));
    // Half of the default vertical field of view of 60 degrees. At distance 1 the view reaches
    // 0.577 up and, with the 2:1 aspect, 1.155 sideways, hence the factor 2 on x alone.
    const float tanHalf = std::tan(glm::radians(30.0f));
    const Ray topRight = camera.viewportPointToRay(Vec2(1, 1));
    expectNear(topRight.direction, glm::normalize(Vec3(2 * tanHalf, tanHalf, 1)), kEpsilon, "top right");
    const Ray bottomLeft = camera.viewportPointToRay(Vec2(0, 0));
    expectNear(bottomLeft.direction, glm::normalize(Vec3(-2 * tanHalf, -tanHalf, 1)), kEpsilon, "bottom left");
}

// Screen points are pixels of the whole surface with the origin at the bottom-left; a camera whose
// rect is the right half sees straight ahead at that half's centre.
TEST_F(CameraTest, ScreenPointsAreMeasuredOverTheSurfaceFromTheBottomLeft) {
    Camera& camera = addCamera("Camera", Vec3(0), Vec3(0));
    camera.rect = {0.5f, 0.0f, 0.5f, 1.0f};
    // The rect is x, y, width and height as fractions of the display: 0.5 of 200 pixels puts the
    // left edge at 100 and makes the view 100 wide.
    EXPECT_EQ(camera.pixelRect(), (PixelRect{100, 0, 100, 100}));
    // Pixel 150 is (150 - 100) / 100 = 0.5 of the way across the camera's own rect. Dividing by
    // the whole surface would give 0.75 and a ray turned to the right.
    expectNear(camera.screenPointToRay(Vec2(150, 50)).direction, Vec3(0, 0, 1), kEpsilon, "centre of the right half");
    EXPECT_GT(camera.screenPointToRay(Vec2(150, 99)).direction.y, 0.0f);
}

struct RoundTripCase {
    const char* name;
    Vec3 cameraPosition;
    Vec3 cameraEuler;
    Vec4 rect;
    Vec3 world;
    bool orthographic = false;
};

// The cases vary one thing at a time before combining them: offset, rotation, roll, a partial
// rect, then the orthographic projection. Each point lies in front of its camera.
const RoundTripCase kRoundTrips[] = {
    {"AheadOfAnUnturnedCamera", {0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1}, {0, 0, 5}},
    {"OffCentre", {0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1}, {1.5f, -0.7f, 4}},
    {"TurnedAndTipped", {2, 1, -3}, {20, 45, 0}, {0, 0, 1, 1}, {4, 0, 0}},
    {"RolledCamera", {0, 0, 0}, {0, 0, 30}, {0, 0, 1, 1}, {1, 1, 6}},
    {"CameraInAQuarterOfTheScreen", {0, 0, 0}, {0, 0, 0}, {0.5f, 0.5f, 0.5f, 0.5f}, {-1, 0.5f, 3}},
    {"OrthographicTurnedAndTipped", {2, 1, -3}, {20, 45, 0}, {0, 0, 1, 1}, {4, 0, 0}, true},
    {"OrthographicInAQuarterOfTheScreen", {0, 0, 0}, {0, 0, 30}, {0.5f, 0.5f, 0.5f, 0.5f}, {-1, 0.5f, 3}, true},
};

TEST_F(CameraTest, WorldToScreenAndBackLandsOnThePoint) {
    for (const RoundTripCase& c : kRoundTrips) {
        SCOPED_TRACE(c.name);
        // Every case adds one more camera to the same world. That does no harm, because the camera
        // is used through its reference and never looked up.
        Camera& camera = addCamera(c.name, c.cameraPosition, c.cameraEuler);
        camera.rect = c.rect;
        camera.orthographic = c.orthographic;
        const Vec3 screen = camera.worldToScreenPoint(c.world);
        const Vec3 toPoint = c.world - camera.transform().position();
        // The z of a screen point is the distance along the camera's forward axis, not the
        // straight distance to the eye. OffCentre gives 4, though its point is about 4.33 away.
        EXPECT_NEAR(screen.z, glm::dot(toPoint, camera.transform().forward()), kEpsilon);
        const Ray ray = camera.screenPointToRay(Vec2(screen));
        // The pixel alone has lost the depth, so the point is projected onto the ray to find how
        // far along it lies. This needs a unit direction; the ray then passes through the point
        // only if at(along) returns it.
        const float along = glm::dot(c.world - ray.origin, ray.direction);
        expectNear(ray.at(along), c.world, kEpsilon, "the point back from its pixel");
    }
}

// The store's floor-plan pose: 30 m above (0, -21) looking down, image right = world +z, image up =
// world -x; half a height of 12 m on a 2:1 view spans world z -45..3 and world x +12..-12.
struct OrthographicCase {
    const char* name;
    Vec3 world;
    Vec2 viewport;
};

// OffCentreAndRaised shows the mapping: z -9 is (-9 + 45) / 48 = 0.75 across and x 6 is (12 - 6) /
// 24 = 0.25 up. Its height of 1.5 changes only the distance, to 28.5.
const OrthographicCase kFloorPlanPoints[] = {
    {"Centre", {0, 0, -21}, {0.5f, 0.5f}},
    {"BottomLeftCorner", {12, 0, -45}, {0, 0}},
    {"TopRightCorner", {-12, 0, 3}, {1, 1}},
    {"OffCentreAndRaised", {6, 1.5f, -9}, {0.75f, 0.25f}},
};

TEST_F(CameraTest, OrthographicViewMapsTheFloorPlanAndShootsParallelRays) {
    Camera& camera = addCamera("Plan", Vec3(0, 30, -21), Vec3(90, -90, 0));
    // Replaces the size set by addCamera but keeps the 2:1 shape, so the half width is 2 * 12 = 24
    // m.
    camera.setDisplaySize({1024, 512});
    camera.orthographic = true;
    camera.orthographicSize = 12;
    for (const OrthographicCase& c : kFloorPlanPoints) {
        SCOPED_TRACE(c.name);
        const Vec3 viewport = camera.worldToViewportPoint(c.world);
        expectNear(viewport, Vec3(c.viewport, 30 - c.world.y), kEpsilon, "viewport point and distance");
        const Vec3 screen = camera.worldToScreenPoint(c.world);
        expectNear(screen, Vec3(c.viewport * Vec2(1024, 512), 30 - c.world.y), kEpsilon, "screen point");

        const Ray ray = camera.viewportPointToRay(c.viewport);
        expectNear(ray.direction, Vec3(0, -1, 0), kEpsilon, "direction");
        // Parallel rays start straight above the point they hit, so the origin has the point's own
        // x and z. With rays fanning out from the eye, only the centre case would pass.
        expectNear(ray.origin, Vec3(c.world.x, 30 - camera.nearClipPlane, c.world.z), kEpsilon,
                   "origin on the near plane");
        expectNear(camera.screenPointToRay(c.viewport * Vec2(1024, 512)).origin, ray.origin, kEpsilon, "screen ray");
    }
    // Depth runs -1 at the near plane to 1 at the far one, as for a perspective camera.
    const Vec4 nearCorner = camera.projectionMatrix() * Vec4(24, 12, camera.nearClipPlane, 1);
    const Vec4 farCentre = camera.projectionMatrix() * Vec4(0, 0, camera.farClipPlane, 1);
    // The matrix takes points in camera space with +z ahead. The 24 and 12 put in are half the
    // width and height of the view, so this corner must land on 1, 1.
    expectNear(Vec3(nearCorner) / nearCorner.w, Vec3(1, 1, -1), kEpsilon, "near corner");
    expectNear(Vec3(farCentre) / farCentre.w, Vec3(0, 0, 1), kEpsilon, "far centre");
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledOneTaggedMainCamera) {
    Camera& other = addCamera("Other", Vec3(0), Vec3(0), "Untagged");
    Camera& first = addCamera("First", Vec3(0), Vec3(0));
    Camera& second = addCamera("Second", Vec3(0), Vec3(0));
    EXPECT_EQ(Camera::main(world.scene()), &first);
    first.setEnabled(false);
    EXPECT_EQ(Camera::main(world.scene()), &second);
    // Here the camera component stays enabled and only its object goes inactive, which must rule
    // it out just as well.
    second.object().setActive(false);
    EXPECT_EQ(Camera::main(world.scene()), nullptr);
    // The list leaves out disabled and inactive cameras but ignores the tag, so the untagged one
    // remains although there is no main camera.
    EXPECT_EQ(Camera::allCameras(world.scene()), std::vector<Camera*>{&other});
}

// The main camera is looked up once per change of the scene's components, so each change below comes after a
// lookup that a stale answer would repeat.
TEST_F(CameraTest, TheMainCameraFollowsEveryChangeMadeAfterALookup) {
    SceneObject& rig = world.scene().createObject("Rig");
    SceneObject& stored = world.scene().createObject("Stored");
    stored.setActive(false);
    Camera& first = addCamera("First", Vec3(0), Vec3(0));
    // Puts the first camera under an active parent, so that later steps can switch it off through
    // the hierarchy without touching the camera or its object.
    first.transform().setParent(&rig.transform());
    Camera& second = addCamera("Second", Vec3(0), Vec3(0));
    addCamera("Other", Vec3(0), Vec3(0), "Untagged");
    const struct {
        const char* name;
        std::function<void()> change;
        const char* main;  // the main camera's object afterwards
    } steps[] = {
        {"the first tagged one", [] {}, "First"},
        {"it is disabled", [&] { first.setEnabled(false); }, "Second"},
        {"it is enabled again", [&] { first.setEnabled(true); }, "First"},
        {"its parent is deactivated", [&] { rig.setActive(false); }, "Second"},
        {"its parent is active again", [&] { rig.setActive(true); }, "First"},
        {"it is moved under an inactive parent", [&] { first.transform().setParent(&stored.transform()); }, "Second"},
        {"it is moved back", [&] { first.transform().setParent(&rig.transform()); }, "First"},
        {"its own object is deactivated", [&] { first.object().setActive(false); }, "Second"},
        {"it is active again", [&] { first.object().setActive(true); }, "First"},
        {"it loses the tag", [&] { first.object().setTag("Untagged"); }, "Second"},
        {"it has the tag again", [&] { first.object().setTag("MainCamera"); }, "First"},
        {"it is destroyed at the frame's end", [&] { world.scene().destroy(first.object()); }, "Second"},
        {"the frame ends", [&] { world.step(0.02); }, "Second"},
        {"the second camera is removed at once", [&] { world.scene().destroyImmediate(second); }, "none"},
        {"a camera is added", [&] { addCamera("Added", Vec3(0), Vec3(0)); }, "Added"},
    };
    // The steps run in order on one scene, each starting from what the last one left, so they
    // can't be reordered. Once the first and second cameras are destroyed, no later step may use
    // their references.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // This lookup checks the current step and also stores the answer that the next change has
        // to make stale. The first step changes nothing and only fills it.
        const Camera* main = Camera::main(world.scene());
        // Comparing names rather than addresses lets the last step expect a camera that doesn't
        // exist until the step runs.
        EXPECT_EQ(main ? main->object().name() : "none", step.main);
    }
}

TEST_F(CameraTest, AllCamerasComeInAscendingDepth) {
    Camera& late = addCamera("Late", Vec3(0), Vec3(0));
    late.depth = 2;
    Camera& early = addCamera("Early", Vec3(0), Vec3(0));
    early.depth = -1;
    // Keeps the default depth, which has to fall between -1 and 2. Creation order differs from
    // depth order, so an unsorted list would fail.
    Camera& middle = addCamera("Middle", Vec3(0), Vec3(0));
    EXPECT_EQ(Camera::allCameras(world.scene()), (std::vector<Camera*>{&early, &middle, &late}));
}

TEST_F(CameraTest, CopyFromTakesTheSettingsAndTheWorldPose) {
    Camera& source = addCamera("Source", Vec3(1, 2, 3), Vec3(10, 20, 0));
    source.fieldOfView = 75;
    source.orthographic = true;
    source.orthographicSize = 7;
    source.nearClipPlane = 0.05f;
    source.farClipPlane = 50;
    source.depth = 3;
    source.clearFlags = ClearFlags::Depth;
    source.backgroundColor = Color::red();
    source.rect = {0, 0, 0.5f, 1};
    SceneObject& parent = world.scene().createObject("Parent");
    // The offset parent tells a world pose from a local one: copying the local position would put
    // the copy at (-4, 2, 3) instead of (1, 2, 3).
    parent.transform().setPosition(Vec3(-5, 0, 0));
    Camera& copy = addCamera("Copy", Vec3(0), Vec3(0));
    copy.object().transform().setParent(&parent.transform());

    copy.copyFrom(source);
    // The settings are compared exactly because they are copied, not computed; only the pose goes
    // through the parent's transform and needs a tolerance.
    EXPECT_EQ(copy.fieldOfView, 75);
    EXPECT_TRUE(copy.orthographic);
    EXPECT_EQ(copy.orthographicSize, 7);
    EXPECT_EQ(copy.nearClipPlane, 0.05f);
    EXPECT_EQ(copy.farClipPlane, 50);
    EXPECT_EQ(copy.depth, 3);
    EXPECT_EQ(copy.clearFlags, ClearFlags::Depth);
    EXPECT_EQ(copy.backgroundColor, Color::red());
    EXPECT_EQ(copy.rect, source.rect);
    expectNear(copy.transform().position(), Vec3(1, 2, 3), kEpsilon, "world position");
    expectNear(copy.transform().forward(), source.transform().forward(), kEpsilon, "forward");
}

}  // namespace
