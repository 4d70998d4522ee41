// Text layout on the CPU: alignment, line breaks and scale, with the bundled DejaVu Sans.

#include <gtest/gtest.h>

#include "engine/render/TextLayout.h"

using namespace engine;
using namespace engine::render;

namespace {

// Built on first use and then shared by the tests, so the font is loaded once per process; the
// path is relative to the working directory.
const FontAtlas& font() {
    static const FontAtlas atlas("scenes/fonts/DejaVuSans.ttf");
    return atlas;
}

TEST(TextLayout, EveryVisibleCharacterIsOneQuad) {
    const Mesh mesh = layoutText(font(), "a b¿", 1.0f, TextAlignment::Left);
    // Three visible characters at four vertices and two triangles each give 12 and 6. The space
    // adds no quad, and the last character, two bytes in UTF-8, must count once.
    EXPECT_EQ(mesh.vertexCount(), 12u);
    EXPECT_EQ(mesh.triangleCount(), 6u);
    EXPECT_EQ(mesh.problem(), "");
}

TEST(TextLayout, AlignmentPlacesTheOriginOnEachLine) {
    const Mesh left = layoutText(font(), "Caja", 1.0f, TextAlignment::Left);
    const Mesh centre = layoutText(font(), "Caja", 1.0f, TextAlignment::Center);
    const Mesh right = layoutText(font(), "Caja", 1.0f, TextAlignment::Right);
    const float width = left.bounds().size().x;
    EXPECT_GT(width, 1.0f);
    EXPECT_NEAR(left.bounds().min().x, 0.0f, 0.1f);
    EXPECT_NEAR(centre.bounds().center.x, 0.0f, 0.1f);
    EXPECT_NEAR(right.bounds().max().x, 0.0f, 0.1f);
    // Alignment may only shift a line, so the width stays the same within rounding, while the
    // position checks above allow a tenth of a unit.
    EXPECT_NEAR(centre.bounds().size().x, width, 1e-4f);
    EXPECT_NEAR(right.bounds().size().x, width, 1e-4f);
}

TEST(TextLayout, LinesStackDownwardsAroundTheOrigin) {
    const Mesh one = layoutText(font(), "Caja", 1.0f, TextAlignment::Center);
    const Mesh two = layoutText(font(), "Caja\nCaja", 1.0f, TextAlignment::Center);
    // A second line adds one line height; dividing the font's pixels by its pixel size turns that
    // into units at text size 1.
    EXPECT_NEAR(two.bounds().size().y - one.bounds().size().y,
                font().lineHeight() / static_cast<float>(font().pixelSize()), 1e-3f);
    EXPECT_NEAR(two.bounds().center.y, one.bounds().center.y, 0.1f);
    EXPECT_NEAR(one.bounds().center.y, 0.0f, 0.2f);
}

TEST(TextLayout, SizeScalesTheTextAndItFacesMinusZ) {
    const Mesh small = layoutText(font(), "Precio", 0.1f, TextAlignment::Left);
    const Mesh large = layoutText(font(), "Precio", 0.3f, TextAlignment::Left);
    EXPECT_NEAR(large.bounds().size().x, 3.0f * small.bounds().size().x, 1e-4f);
    for (const Vec3& n : small.normals()) EXPECT_EQ(n, Vec3(0, 0, -1));
    const auto& p = small.positions();
    const auto& i = small.indices();
    // The first triangle's winding must agree with the normals: the cross product of its edges
    // also points towards -z.
    EXPECT_LT(glm::cross(p[i[1]] - p[i[0]], p[i[2]] - p[i[0]]).z, 0.0f);
}

}  // namespace
