// glTF import: a one-triangle model with a node hierarchy, vertex attributes, a base colour and an
// embedded texture (tests/render/data/triangle.gltf), and the errors of files that are not models.

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/paint/RenderError.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"

using namespace engine;
using namespace engine::render;

namespace {

// Only results that went through a node's matrix are compared with this tolerance. Vertex data is
// compared exactly.
constexpr float kModelEpsilon = 1e-5f;

// Every test loads the file afresh into its own fixture. The ASSERT in SetUp makes gtest skip the
// test body on failure, so part() is not called on an empty list.
struct ModelImport : ::testing::Test {
    void SetUp() override {
        model = loadModel("tests/render/data/triangle.gltf");
        ASSERT_EQ(model.parts.size(), 1u);
    }
    const ModelPart& part() const { return model.parts.front(); }
    Model model;
};

// glTF's front faces +z and turns counter-clockwise; imported, the triangle faces -z and its winding
// is clockwise from that side, as every engine mesh's.
TEST_F(ModelImport, MirrorsZAndKeepsTheFrontFacingItsNormal) {
    const Mesh& mesh = *part().mesh;
    EXPECT_EQ(mesh.positions(), (std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
    EXPECT_EQ(mesh.normals(), std::vector<Vec3>(3, Vec3(0, 0, -1)));
    const auto& p = mesh.positions();
    const auto& i = mesh.indices();
    ASSERT_EQ(i.size(), 3u);
    // The cross product of two edges points to the side from which the corners turn
    // counter-clockwise. Order 0, 2, 1 gives (0, 1, 0) x (1, 0, 0) = (0, 0, -1) and a dot product
    // of 1; order 0, 1, 2 would give -1. A triangle without area gives 0 and fails too.
    EXPECT_GT(glm::dot(glm::cross(p[i[1]] - p[i[0]], p[i[2]] - p[i[0]]), Vec3(0, 0, -1)), 0.0f);
}

TEST_F(ModelImport, FlipsTextureRowsAndKeepsVertexColours) {
    const Mesh& mesh = *part().mesh;
    // Flipping makes v into 1 - v while u stays, so the expected (0, 1) comes from (0, 0) in
    // glTF's top-down coordinates.
    EXPECT_EQ(mesh.uvs(), (std::vector<Vec2>{{0, 1}, {1, 1}, {0, 0}}));
    EXPECT_EQ(mesh.colors(), (std::vector<Color>{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 0.5f}}));
}

TEST_F(ModelImport, CarriesNodeTransformsIntoTheEngineFrame) {
    // The point (1, 1, 0) is the far corner of the triangle's local box, so it must land on the
    // maximum of the bounds below. A scale of 2 and a shift of (1, 2, -3), for instance, give 1 x
    // 2 + 1 = 3 and 1 x 2 + 2 = 4. The w of 1 lets the shift apply.
    const Vec3 placed(part().transform * Vec4(1, 1, 0, 1));
    EXPECT_NEAR(glm::distance(placed, Vec3(3, 4, -3)), 0.0f, kModelEpsilon);
    const Bounds bounds = model.bounds();
    EXPECT_NEAR(glm::distance(bounds.min(), Vec3(1, 2, -3)), 0.0f, kModelEpsilon);
    EXPECT_NEAR(glm::distance(bounds.max(), Vec3(3, 4, -3)), 0.0f, kModelEpsilon);
}

TEST_F(ModelImport, ReadsTheBaseColourAndItsTextureBottomRowFirst) {
    EXPECT_EQ(part().baseColor, (Color{0.5f, 0.25f, 1.0f, 1.0f}));
    ASSERT_TRUE(part().baseColorImage);
    const ImageData& image = *part().baseColorImage;
    EXPECT_EQ(image.size, (PixelSize{1, 2}));
    // In an image one pixel wide the index is the row, so pixel 0 is the bottom one. Its alpha of
    // 128 shows that transparency survives the import.
    EXPECT_EQ(image.pixels[0], (Color32{255, 255, 255, 128}));
    EXPECT_EQ(image.pixels[1], (Color32{255, 0, 0, 255}));
}

struct BadFileCase {
    const char* name;
    const char* file;
    const char* message;  // how the one line starts
};

// Each entry fails at a different point. /dev/zero opens without error and has no end, so it has
// to be refused for its kind before its contents are read.
const BadFileCase kBadFiles[] = {
    {"Missing", "tests/render/data/missing.gltf",
     "model \"tests/render/data/missing.gltf\" cannot be read: cannot open for reading: No such file or directory"},
    {"Device", "/dev/zero", "model \"/dev/zero\" cannot be read: not a regular file"},
    {"BrokenJson", "tests/render/data/broken.gltf", "model \"tests/render/data/broken.gltf\" is not valid glTF: "},
    {"NotBinaryGltf", "tests/render/data/garbage.glb", "model \"tests/render/data/garbage.glb\" is not valid glTF: "},
    {"AccessorPastItsBuffer", "tests/render/data/overrun.gltf",
     "model \"tests/render/data/overrun.gltf\": accessor 0 reads past the end of its buffer"},
};

TEST(ModelErrors, NameTheFileInOneLine) {
    for (const BadFileCase& c : kBadFiles) {
        SCOPED_TRACE(c.name);
        try {
            loadModel(c.file);
            // A non-fatal failure, so the remaining files are still tried.
            ADD_FAILURE() << "loaded";
        } catch (const RenderError& e) {
            const std::string what = e.what();
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test.
            EXPECT_EQ(what.rfind(c.message, 0), 0u) << what;
            EXPECT_EQ(what.find('\n'), std::string::npos) << what;
        }
    }
}

TEST(ModelErrors, MeshRendererLogsABadModelOnceAndDrawsNothing) {
    World world({.consoleLog = false});
    LogCapture log(world.log());
    auto& renderer = world.scene().createObject("Shelf").addComponent<MeshRenderer>();
    renderer.model.path = "tests/render/data/broken.gltf";
    EXPECT_TRUE(renderer.parts().empty());
    // The second call meets the same bad path again, and the single error below shows that the
    // failure is remembered.
    EXPECT_TRUE(renderer.parts().empty());
    const auto errors = log.texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("tests/render/data/broken.gltf"), std::string::npos) << errors[0];
}

TEST(ModelErrors, UnknownPrimitiveIsLoggedWithTheObject) {
    World world({.consoleLog = false});
    LogCapture log(world.log());
    auto& renderer = world.scene().createObject("Shelf").addComponent<MeshRenderer>();
    renderer.mesh = "Teapot";
    EXPECT_TRUE(renderer.parts().empty());
    // Comparing the whole list also proves that nothing else was logged as an error.
    EXPECT_EQ(log.texts(LogLevel::Error),
              std::vector<std::string>{"MeshRenderer on \"Shelf\": no primitive mesh is called \"Teapot\""});
}

}  // namespace
