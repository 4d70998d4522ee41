// Meshes and the built-in primitives: sizes, normals, winding, and what makes a mesh undrawable.

#include <gtest/gtest.h>

#include "engine/render/Primitives.h"

using namespace engine;
using namespace engine::render;

namespace {

constexpr float kMeshEpsilon = 1e-4f;

struct PrimitiveCase {
    const char* name;
    Vec3 size;  // of the bounds
    Vec3 centre;
};

// A size of 0 marks a flat shape: Plane lies in y = 0 and Quad in z = 0. The cylinder is 2 high,
// twice its diameter.
constexpr PrimitiveCase kPrimitives[] = {
    {"Cube", {1, 1, 1}, {0, 0, 0}},   {"Plane", {10, 0, 10}, {0, 0, 0}},  {"Quad", {1, 1, 0}, {0, 0, 0}},
    {"Sphere", {1, 1, 1}, {0, 0, 0}}, {"Cylinder", {1, 2, 1}, {0, 0, 0}},
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, BoundsMatchTheDocumentedSize) {
    const auto mesh = primitive(GetParam().name);
    // primitive() returns null for a name it doesn't know, so this must stop the test before the
    // mesh is used.
    ASSERT_TRUE(mesh);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(mesh->bounds().size()[axis], GetParam().size[axis], kMeshEpsilon) << "axis " << axis;
        EXPECT_NEAR(mesh->bounds().center[axis], GetParam().centre[axis], kMeshEpsilon) << "axis " << axis;
    }
    EXPECT_EQ(mesh->problem(), "");
}

// Every triangle runs clockwise seen from the side its normals point to, so back faces are culled.
TEST_P(PrimitiveTest, TrianglesFaceTheirNormalsAndNormalsAreUnit) {
    const auto mesh = primitive(GetParam().name);
    ASSERT_TRUE(mesh);
    // Asserted, not just expected, because the loop below uses the position indices on the normals
    // too.
    ASSERT_EQ(mesh->normals().size(), mesh->vertexCount());
    for (const Vec3& n : mesh->normals()) EXPECT_NEAR(glm::length(n), 1.0f, kMeshEpsilon);
    const auto& p = mesh->positions();
    const auto& idx = mesh->indices();
    for (size_t i = 0; i < idx.size(); i += 3) {
        // The cross product of two edges points to the side from which the triangle is seen
        // running clockwise in these left-handed axes. Swapping two indices would flip its sign.
        const Vec3 face = glm::cross(p[idx[i + 1]] - p[idx[i]], p[idx[i + 2]] - p[idx[i]]);
        // The three normals are summed because on a curved surface none of them need be the
        // triangle's own. The strict comparison also fails a triangle without area, whose cross
        // product is zero.
        const Vec3 normals = mesh->normals()[idx[i]] + mesh->normals()[idx[i + 1]] + mesh->normals()[idx[i + 2]];
        ASSERT_GT(glm::dot(face, normals), 0.0f) << "triangle " << i / 3;
    }
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Primitives, PrimitiveTest, ::testing::ValuesIn(kPrimitives),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Primitives, PlaneAndQuadFaceTheDocumentedWaysWithUprightUvs) {
    const auto plane = primitive("Plane");
    // Two triangles for each cell of a 10 x 10 grid.
    EXPECT_EQ(plane->triangleCount(), 200u);
    for (const Vec3& n : plane->normals()) EXPECT_EQ(n, Vec3(0, 1, 0));

    const auto quad = primitive("Quad");
    for (size_t i = 0; i < quad->vertexCount(); ++i) {
        EXPECT_EQ(quad->normals()[i], Vec3(0, 0, -1));
        // u follows +x and v follows +y, from (0, 0) at the bottom-left corner
        EXPECT_NEAR(quad->uvs()[i].x, quad->positions()[i].x + 0.5f, kMeshEpsilon);
        EXPECT_NEAR(quad->uvs()[i].y, quad->positions()[i].y + 0.5f, kMeshEpsilon);
    }
}

TEST(Primitives, RingPairsInnerAndOuterVerticesByAngle) {
    const auto ring = primitive("Ring");
    ASSERT_EQ(ring->vertexCount() % 2, 0u);
    for (size_t i = 0; i < ring->vertexCount(); i += 2) {
        EXPECT_EQ(ring->uvs()[i].y, 0.0f);
        EXPECT_EQ(ring->uvs()[i + 1].y, 1.0f);
        EXPECT_EQ(ring->uvs()[i].x, ring->uvs()[i + 1].x);
    }
    // u is the angle in radians, not a fraction of the turn. The last pair sits at a full turn
    // with vertices of its own, so u can run up to the seam without jumping back.
    EXPECT_NEAR(ring->uvs().back().x, 2.0f * 3.14159265f, kMeshEpsilon);
}

TEST(Primitives, UnknownNameGivesNothingAndKnownNamesAreShared) {
    EXPECT_EQ(primitive("Teapot"), nullptr);
    // This compares pointers: both calls must hand out the same mesh, not two equal ones.
    EXPECT_EQ(primitive("Cube"), primitive("Cube"));
}

TEST(Mesh, RecalculatedNormalsFollowTheWinding) {
    Mesh mesh = makeQuad();
    // Empties the normals first, so that the ones makeQuad supplied can't pass for recalculated
    // ones.
    mesh.setNormals({});
    mesh.recalculateNormals();
    for (const Vec3& n : mesh.normals()) EXPECT_NEAR(glm::distance(n, Vec3(0, 0, -1)), 0.0f, kMeshEpsilon);
}

TEST(Mesh, EverySetChangesTheVersion) {
    Mesh mesh = makeCube();
    const uint64_t before = mesh.version();
    mesh.setColors(std::vector<Color>(mesh.vertexCount(), Color::red()));
    EXPECT_GT(mesh.version(), before);
}

struct ProblemCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture anything and work only
    // on the mesh passed in.
    void (*breakIt)(Mesh&);
    const char* problem;
};

const ProblemCase kProblems[] = {
    {"IndexPastTheEnd",
     [](Mesh& m) {
         // A quad has vertices 0 to 3, so 4 is the first bad index. There are still three indices,
         // which keeps the multiple-of-three rule out of this case.
         m.setIndices({0, 1, 4});
     },
     "index 4 past the last of 4 vertices"},
    {"IndicesNotInThrees",
     [](Mesh& m) {
         m.setIndices({0, 1});
     },
     "2 indices, not a multiple of three"},
    {"TooFewNormals", [](Mesh& m) { m.setNormals({Vec3(0, 0, -1)}); }, "1 normals for 4 vertices"},
    {"TooManyUvs", [](Mesh& m) { m.setUvs(std::vector<Vec2>(5)); }, "5 uvs for 4 vertices"},
    {"TooFewColours", [](Mesh& m) { m.setColors({Color::red()}); }, "1 colours for 4 vertices"},
};

TEST(Mesh, ProblemsNameWhatIsWrong) {
    for (const ProblemCase& c : kProblems) {
        // A new quad for each case, so the damage done by one can't show up in the message of the
        // next.
        Mesh mesh = makeQuad();
        c.breakIt(mesh);
        EXPECT_EQ(mesh.problem(), c.problem) << c.name;
    }
}

TEST(Mesh, EmptyMeshHasEmptyBounds) {
    Mesh mesh = makeCube();
    mesh.clear();
    // With no vertices there is nothing to take a minimum or maximum of, so the size must be
    // exactly zero. An empty mesh also counts as having no problem.
    EXPECT_EQ(mesh.bounds().size(), Vec3(0.0f));
    EXPECT_EQ(mesh.problem(), "");
}

}  // namespace
