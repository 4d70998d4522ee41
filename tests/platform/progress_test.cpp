/*
 * Checks a progress ring in two halves: the value it keeps, and the mesh it draws for that value.
 * The mesh follows the value when the world steps, so drawing tests set a value, call drawnMesh()
 * and sort the triangles by colour into filled and track.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "platform/RadialProgress.h"

using namespace engine;
using platform::RadialProgress;

namespace {

struct ProgressTest : ::testing::Test {
    World world{{.consoleLog = false}};
    SceneObject& object = world.scene().createObject("ProgBar");
    RadialProgress& ring = object.addComponent<RadialProgress>();

    const render::Mesh& drawnMesh() {
        // The step comes first because a new value reaches the mesh there. The renderer is not
        // added by the fixture but comes with the RadialProgress.
        world.step(0.02);
        return *object.getComponent<render::MeshRenderer>()->parts().at(0).mesh;
    }
};

// The ring's triangles by colour, as the turn (0..1, clockwise from the top seen from the front)
// at each triangle's centre.
struct TurnsByColour {
    std::vector<float> filled;
    std::vector<float> track;
};

TurnsByColour turnsByColour(const render::Mesh& mesh, const Color& fill) {
    TurnsByColour turns;
    const auto& p = mesh.positions();
    const auto& i = mesh.indices();
    for (size_t t = 0; t + 2 < i.size(); t += 3) {
        const Vec3 centre = (p[i[t]] + p[i[t + 1]] + p[i[t + 2]]) / 3.0f;
        // With x first, atan2 is zero at the top and grows clockwise: (1, 0) gives 0.25. The left
        // half comes out negative, so (-1, 0) gives -0.25 and is raised to 0.75.
        const float turn = std::atan2(centre.x, centre.y) / (2.0f * std::numbers::pi_v<float>);
        (mesh.colors()[i[t]] == fill ? turns.filled : turns.track).push_back(turn < 0.0f ? turn + 1.0f : turn);
    }
    return turns;
}

}  // namespace

TEST_F(ProgressTest, TheFillPercentageIsClampedTo0To100) {
    const struct {
        float percent;
        float value;
    } cases[] = {{-5, 0}, {0, 0}, {42.5f, 42.5f}, {100, 100}, {250, 100}, {NAN, 0}};
    // NaN compares false with both bounds, so it is a case of its own; it counts as 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        ring.setFillPercentage(c.percent);
        EXPECT_EQ(ring.value(), c.value);
    }
}

TEST_F(ProgressTest, IncrementsAddToTheValueWithinTheSameBounds) {
    ring.setFillPercentage(0);
    for (int step = 1; step <= 10; ++step) {
        ring.increment(10);
        EXPECT_FLOAT_EQ(ring.value(), 10.0f * static_cast<float>(step));
    }
    ring.increment(10);
    EXPECT_EQ(ring.value(), 100.0f);
    // What went over the bound is not remembered: 100 + 10 stays 100, so taking off 30 gives 70
    // and not 80.
    ring.increment(-30);
    EXPECT_EQ(ring.value(), 70.0f);
    ring.increment(-200);
    EXPECT_EQ(ring.value(), 0.0f);
}

TEST_F(ProgressTest, TheRingIsFilledClockwiseFromTheTopUpToTheValueAndFacesMinusZ) {
    EXPECT_EQ(object.getComponent<render::MeshRenderer>()->shader, "unlit_color");
    const float piece = 1.0f / static_cast<float>(ring.segments);
    for (float percent : {0.0f, 25.0f, 62.5f, 100.0f}) {
        SCOPED_TRACE(percent);
        ring.setFillPercentage(percent);
        const render::Mesh& mesh = drawnMesh();
        const float filled = percent / 100.0f;
        const TurnsByColour turns = turnsByColour(mesh, ring.fillColor);
        EXPECT_EQ(turns.filled.empty(), percent == 0.0f);
        EXPECT_EQ(turns.track.empty(), percent == 100.0f);
        // An empty list has no extreme, so the ends of the ring, 0 and 1, stand in. At 25 percent
        // the last filled centre may lie at most one segment before 0.25, and the first track
        // centre at most one after it.
        const float lastFilled = turns.filled.empty() ? 0.0f : *std::ranges::max_element(turns.filled);
        const float firstTrack = turns.track.empty() ? 1.0f : *std::ranges::min_element(turns.track);
        EXPECT_LE(lastFilled, filled);
        EXPECT_NEAR(lastFilled, filled, piece);
        EXPECT_GE(firstTrack, filled);
        EXPECT_NEAR(firstTrack, filled, piece);
        const auto& p = mesh.positions();
        const auto& i = mesh.indices();
        // The cross product follows the winding order, so a negative z means the triangle faces
        // -z.
        for (size_t t = 0; t + 2 < i.size(); t += 3)
            ASSERT_LT(glm::cross(p[i[t + 1]] - p[i[t]], p[i[t + 2]] - p[i[t]]).z, 0.0f);
    }
}

TEST_F(ProgressTest, AValueSetWhileHiddenShowsWhenTheRingIsShownAgain) {
    ring.setFillPercentage(10);
    // Builds a mesh for 10 first, so a ring that missed the change while hidden would still be
    // filled to about 0.1.
    drawnMesh();
    object.setActive(false);
    ring.setFillPercentage(90);
    world.step(0.02);
    object.setActive(true);
    const TurnsByColour turns = turnsByColour(drawnMesh(), ring.fillColor);
    // Stops the test here if nothing is filled, since max_element would then return the end
    // iterator.
    ASSERT_FALSE(turns.filled.empty());
    EXPECT_GT(*std::ranges::max_element(turns.filled), 0.85f);
}
