/*
 * Compares the colours that ringFillColors gives a ring's vertices with a table of fill amounts,
 * vertex counts and expected alphas. The table includes amounts below 0 and above 1 and a ring
 * without vertices.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gaze/RingFill.h"

using gaze::ringFillColors;

TEST(RingFill, PairsTurnTransparentFromTheStartAndTheBoundaryPairFades) {
    const engine::Color fill{0.2f, 0.4f, 0.6f, 0.7f};
    const struct {
        const char* name;
        size_t vertices;
        float amount;
        // One alpha per vertex. With 8 vertices at 0.3, 2.4 vertices are used up: the first pair
        // is gone, and 0.4 of the next pair's 2 is 0.2, which leaves that pair at 0.8.
        std::vector<float> alphas;
    } cases[] = {
        {"empty, even count: first pair opaque, the rest the fill's alpha",
         8,
         0.0f,
         {1, 1, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f}},
        {"empty, odd count", 7, 0.0f, {1, 1, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f}},
        {"part way: two vertices gone, the next pair at 0.8", 8, 0.3f, {0, 0, 0.8f, 0.8f, 0.7f, 0.7f, 0.7f, 0.7f}},
        {"full, even count", 8, 1.0f, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"full, odd count: the last vertex is never coloured", 7, 1.0f, {0, 0, 0, 0, 0, 0, 0}},
        {"beyond full stays transparent", 7, 1.5f, {0, 0, 0, 0, 0, 0, 0}},
        {"below empty stays full", 6, -0.5f, {1, 1, 0.7f, 0.7f, 0.7f, 0.7f}},
        {"no vertices", 0, 0.5f, {}},
    };
    for (const auto& c : cases) {
        const std::vector<engine::Color> colors = ringFillColors(c.vertices, c.amount, fill);
        ASSERT_EQ(colors.size(), c.alphas.size()) << c.name;
        for (size_t v = 0; v < colors.size(); ++v) {
            EXPECT_NEAR(colors[v].a, c.alphas[v], 1e-5f) << c.name << ", vertex " << v;
            // A vertex at alpha 0 must be the clear colour, not the fill's rgb with its alpha
            // removed. The exact comparison works because the zeros are literals in the table.
            const engine::Color rgb = c.alphas[v] == 0 ? engine::Color::clear() : fill;
            EXPECT_EQ(colors[v].r, rgb.r) << c.name << ", vertex " << v;
            EXPECT_EQ(colors[v].g, rgb.g) << c.name << ", vertex " << v;
            EXPECT_EQ(colors[v].b, rgb.b) << c.name << ", vertex " << v;
        }
    }
}
