/*
 * Works out screen positions from the ring's remapped uvs, then checks where the ring starts,
 * which way it runs and how its triangles wind.
 */
#include "gaze/RingLayout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Primitives.h"

// Where the overlay shader puts each vertex of the laid-out ring, as the viewer sees it (x right, y up).
TEST(RingLayout, TheFirstPairIsAtTheTopTheNextClockwiseAndEveryTriangleStillFacesTheViewer) {
    const engine::render::Mesh reticle = engine::render::makeRing(12);
    const std::vector<engine::Vec2> uvs = gaze::clockwiseFromTop(reticle.uvs());
    const std::vector<uint32_t> indices = gaze::reversedWinding(reticle.indices());
    // The uv's x is an angle in radians and its y picks the edge: 0 is the inner one at radius
    // 0.5, any other value the outer one at 1.
    const auto seen = [&](uint32_t v) {
        const float radius = uvs[v].y == 0 ? 0.5f : 1.0f;
        return engine::Vec2(std::cos(uvs[v].x), std::sin(uvs[v].x)) * radius;
    };
    EXPECT_NEAR(seen(1).x, 0.0f, 1e-6f);
    EXPECT_NEAR(seen(1).y, 1.0f, 1e-6f);
    EXPECT_GT(seen(3).x, 0.0f) << "the second pair is right of the top: clockwise";
    ASSERT_EQ(indices.size(), reticle.indices().size());
    for (size_t t = 0; t < indices.size(); t += 3) {
        const engine::Vec2 a = seen(indices[t]), b = seen(indices[t + 1]), c = seen(indices[t + 2]);
        // Twice the signed area of the triangle: with y up it is negative when a, b, c run
        // clockwise.
        const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        EXPECT_LT(area, 0.0f) << "triangle " << t / 3 << " runs clockwise, the front face";
    }
}
