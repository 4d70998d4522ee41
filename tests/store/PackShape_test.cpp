#include "store/PackShape.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using engine::Vec2;
using engine::Vec3;

// Every kind fills the pack's box, is as wide at its top as the kind says, and shows the picture on its front
// only: what faces -z samples the picture, everything else its plain margin.
TEST(PackShape, EachKindFillsItsBoxWithItsOwnOutline) {
    const struct {
        const char* kind;
        float topWidth;  // of the topmost vertices, as a share of the box's width
        float topDepth;
    } cases[] = {
        {"box", 1.0f, 1.0f},   {"tray", 1.0f, 1.0f},     {"can", 1.0f, 1.0f},
        {"jar", 0.92f, 0.92f}, {"bottle", 0.34f, 0.34f}, {"bag", 1.0f, 1.0f / 3.0f},
    };
    const Vec3 center(0.1f, 0.14f, 0.2f);
    const Vec3 size(0.08f, 0.28f, 0.06f);
    const Vec2 margin(0.01f, 0.02f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto kind = store::packKindNamed(c.kind);
        ASSERT_TRUE(kind);
        const engine::render::Mesh mesh = store::packShape(*kind, center, size, margin);
        ASSERT_GT(mesh.vertexCount(), 0u);
        Vec3 low(1e9f), high(-1e9f), topLow(1e9f), topHigh(-1e9f);
        const float top = center.y + size.y / 2;
        bool pictured = false;
        for (size_t i = 0; i < mesh.vertexCount(); ++i) {
            const Vec3 p = mesh.positions()[i];
            low = glm::min(low, p);
            high = glm::max(high, p);
            if (p.y > top - 1e-5f) {
                topLow = glm::min(topLow, p);
                topHigh = glm::max(topHigh, p);
            }
            const Vec2 uv = mesh.uvs()[i];
            if (uv == margin) continue;
            pictured = true;
            EXPECT_LT(mesh.normals()[i].z, 0.0f) << "the picture only on the front";
            EXPECT_TRUE(uv.x >= -1e-5f && uv.x <= 1.00001f && uv.y >= -1e-5f && uv.y <= 1.00001f);
        }
        EXPECT_TRUE(pictured);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(low[axis], center[axis] - size[axis] / 2, 1e-5f) << axis;
            EXPECT_NEAR(high[axis], center[axis] + size[axis] / 2, 1e-5f) << axis;
        }
        EXPECT_NEAR(topHigh.x - topLow.x, c.topWidth * size.x, 1e-4f);
        EXPECT_NEAR(topHigh.z - topLow.z, c.topDepth * size.z, 1e-4f);
    }
    EXPECT_FALSE(store::packKindNamed("crate"));
}

}  // namespace
