/*
 * Checks the gaze reticle: how its ring widens over time, the radii it reports to the input
 * module, the mesh it draws and when it acts as the current pointer. A test adds the component
 * through reticle(), turns the camera onto or off a box, runs a frame and reads the ring's size
 * back from the material's properties. The widening carries over from frame to frame, so the order
 * of turns and steps matters. Sizes are set as angles, and diameters grow with the distance of
 * what is hit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GazeTestScene.h"
#include "engine/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "platform/ReticlePointer.h"

using namespace platform;
using namespace platform::test;
using engine::SceneObject;

namespace {

// A power of two is exact in floating point, so four frames add up to precisely one full widening.
constexpr double kFrame = 1.0 / 32.0;  // a quarter of the default widening per frame

struct Reticle : GazeTestScene {
    // A child of the camera, so the reticle turns with the gaze.
    SceneObject& holder = world.scene().createObject("Reticle", &camera);

    // Adds the reticle with settings applied before it sets up.
    ReticlePointer& reticle(void (*configure)(ReticlePointer&) = [](ReticlePointer&) {}) {
        // The object is inactive while the component is added and configured, because set-up on an
        // active object would run before configure() could change anything. Activating it
        // afterwards starts the set-up with the final settings.
        holder.setActive(false);
        ReticlePointer& r = holder.addComponent<ReticlePointer>();
        configure(r);
        holder.setActive(true);
        return r;
    }
    // The fixture adds no MeshRenderer itself; it comes with the ReticlePointer. Call reticle()
    // before this or property().
    engine::render::Material& material() { return holder.getComponent<engine::render::MeshRenderer>()->material(); }
    float property(const char* name) { return material().getFloat(name); }
    // Yaw 0 looks along +z, 90 along +x and 180 along -z.
    void turn(float yaw) { camera.transform().setEulerAngles({0.0f, yaw, 0.0f}); }
};

// The width that fills an angle at a distance, from two right triangles with half the angle each:
// 4.5 m and 0.5 degrees give 9 * tan(0.25 degrees), about 0.039 m.
float diameter(float distance, float degrees) { return 2.0f * distance * std::tan(glm::radians(degrees) * 0.5f); }

}  // namespace

TEST_F(Reticle, WidensOnAnInteractiveObjectNarrowsOffItAndHoldsStillOtherwise) {
    reticle();
    handler<ClickRecorder>(box("Button", 0, 5));  // straight ahead, 4.5 m to its face
    box("Wall", 5, 0);                            // to the right, as far
    // The rows are consecutive frames and cannot be reordered. The widening is eased by 3t^2 -
    // 2t^3: a quarter of the time gives 0.1875 - 0.03125 = 0.15625 of the 1.5 degrees, half gives
    // 0.5 and three quarters 0.84375. Narrowing runs back along the same curve. With nothing hit,
    // the distance is the default maximum of 20.
    const struct {
        const char* name;
        float yaw;
        float innerAngle;  // degrees; the outer edge is 0.5 degrees wider
        float distance;
    } frames[] = {
        {"on nothing: at rest, far", 180, 0.0f, 20.0f},
        {"on a plain wall: at rest at its distance", 90, 0.0f, 4.5f},
        {"onto the button: widening", 0, 1.5f * 0.15625f, 4.5f},
        {"widening", 0, 1.5f * 0.5f, 4.5f},
        {"widening", 0, 1.5f * 0.84375f, 4.5f},
        {"fully widened", 0, 1.5f, 4.5f},
        {"held while on it", 0, 1.5f, 4.5f},
        {"back on the wall: narrowing", 90, 1.5f * 0.84375f, 4.5f},
        {"narrowing", 90, 1.5f * 0.5f, 4.5f},
        {"narrowing", 90, 1.5f * 0.15625f, 4.5f},
        {"back at rest", 90, 0.0f, 4.5f},
        {"steady", 90, 0.0f, 4.5f},
    };
    for (const auto& f : frames) {
        turn(f.yaw);
        step(kFrame);
        EXPECT_NEAR(property("_DistanceInMeters"), f.distance, 1e-4f) << f.name;
        EXPECT_NEAR(property("_InnerDiameter"), diameter(f.distance, f.innerAngle), 1e-6f) << f.name;
        EXPECT_NEAR(property("_OuterDiameter"), diameter(f.distance, f.innerAngle + 0.5f), 1e-6f) << f.name;
    }
}

TEST_F(Reticle, ReportsItsEdgesAsPointerRadiiAndFollowsItsSettings) {
    ReticlePointer& r = reticle([](ReticlePointer& p) {
        p.reticleMinInnerAngle = 1.0f;
        p.reticleMinOuterAngle = 2.0f;
        p.reticleGrowthAngle = 4.0f;
        p.reticleGrowthSpeed = 1.0f;
        p.maxReticleDistance = 8.0f;
    });
    handler<ClickRecorder>(box("Button", 0, 5));
    turn(180);
    step(kFrame);
    EXPECT_EQ(r.maxPointerDistance(), 8.0f);
    EXPECT_NEAR(property("_OuterDiameter"), diameter(8.0f, 2.0f), 1e-6f);
    // A pointer radius is the tangent of half the edge's angle, which makes it independent of
    // distance: 1 degree across gives tan(0.5 degrees).
    EXPECT_NEAR(r.pointerRadius().enterRadius, std::tan(glm::radians(0.5f)), 1e-6f);
    EXPECT_NEAR(r.pointerRadius().exitRadius, std::tan(glm::radians(1.0f)), 1e-6f);

    turn(0);
    // The easing is at half at half time too, so the inner angle is 1 + 4 * 0.5 = 3 degrees and
    // its radius the tangent of 1.5.
    step(0.5);  // half way at one widening per second
    EXPECT_NEAR(r.pointerRadius().enterRadius, std::tan(glm::radians(1.5f)), 1e-6f);
    EXPECT_NEAR(property("_InnerDiameter"), diameter(4.5f, 3.0f), 1e-6f);
}

TEST_F(Reticle, DrawsARingOfVertexPairsWithTheReticleShaderAndColour) {
    reticle([](ReticlePointer& p) {
        p.reticleSegments = 6;
        p.reticleColor = {0.2f, 0.4f, 0.6f, 0.8f};
    });
    auto& renderer = *holder.getComponent<engine::render::MeshRenderer>();
    EXPECT_EQ(material().shader(), "reticle");
    EXPECT_EQ(material().color(), (engine::Color{0.2f, 0.4f, 0.6f, 0.8f}));
    const engine::render::Mesh& ring = *renderer.parts().at(0).mesh;
    // Six segments take seven pairs of vertices, because the last pair repeats the first at 360
    // degrees to close the ring: 7 * 2 = 14. Two triangles per segment make the 12 below.
    ASSERT_EQ(ring.vertexCount(), 14u);
    for (size_t i = 0; i < ring.vertexCount(); ++i) {
        EXPECT_EQ(ring.uvs()[i].y, i % 2 == 0 ? 0.0f : 1.0f) << "vertex " << i;  // inner, then outer
        // The integer division gives the number of the pair, so the inner and outer vertex share
        // one angle.
        EXPECT_NEAR(ring.uvs()[i].x, glm::radians(60.0f * static_cast<float>(i / 2)), 1e-5f) << "vertex " << i;
    }
    EXPECT_EQ(ring.triangleCount(), 12u);
}

TEST_F(Reticle, KeepsARingOfThreeSegmentsAtLeastAndSaysSo) {
    // Has to exist before reticle() runs, since the message is logged during set-up.
    engine::LogCapture captured(world.log());
    reticle([](ReticlePointer& p) { p.reticleSegments = 1; });
    EXPECT_EQ(captured.texts(engine::LogLevel::Error),
              (std::vector<std::string>{"ReticlePointer on \"Camera/Reticle\": reticleSegments 1 is fewer than 3; "
                                        "the ring uses 3"}));
    // Three segments and the closing pair: (3 + 1) * 2 = 8.
    EXPECT_EQ(holder.getComponent<engine::render::MeshRenderer>()->parts().at(0).mesh->vertexCount(), 8u);
}

TEST_F(Reticle, BecomesTheCurrentPointerWhenThereIsNoneAndGivesItUpWhenDisabled) {
    ReticlePointer& r = reticle();
    EXPECT_EQ(PointerInputModule::currentPointer(), &r);
    r.setEnabled(false);
    EXPECT_EQ(PointerInputModule::currentPointer(), nullptr);

    // With another pointer in place, the reticle neither takes over when enabled nor clears it
    // when disabled. It gives up the role just when it holds it.
    RecordingPointer& other = pointer("Other");
    PointerInputModule::setCurrentPointer(&other);
    r.setEnabled(true);
    EXPECT_EQ(PointerInputModule::currentPointer(), &other);
    r.setEnabled(false);
    EXPECT_EQ(PointerInputModule::currentPointer(), &other);
}
