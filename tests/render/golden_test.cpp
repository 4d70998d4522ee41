// Golden images of the scene renderer: each scene is rendered headless and compared with its PNG.

#include <gtest/gtest.h>

#include "engine/TextLabel.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "tests/render/GoldenImage.h"
#include "tests/render/SceneRenderTest.h"

using namespace engine;
using namespace engine::render;

namespace {

// Fixture with a camera three units in front of the origin, on the -z side, so a larger z is
// further away. The base SetUp has to run first because the camera is added to the scene it
// prepares.
struct GoldenScene : SceneRenderTest {
    void SetUp() override {
        SceneRenderTest::SetUp();
        addCamera(Vec3(0, 0, -3), Vec3(0, 0, 0)).backgroundColor = {0.1f, 0.1f, 0.15f, 1.0f};
    }

    // The name serves as both the object's name and the mesh to draw, so it must be a mesh the
    // renderer knows. The returned reference lets a test go on to rotate, scale or texture the
    // object.
    MeshRenderer& addMesh(const char* name, const Vec3& position, const char* shader, const Color& color) {
        SceneObject& object = scene().createObject(name);
        object.transform().setPosition(position);
        auto& mesh = object.addComponent<MeshRenderer>();
        mesh.mesh = name;
        mesh.shader = shader;
        mesh.color = color;
        return mesh;
    }

    void addSun(const Vec3& eulerAngles) {
        SceneObject& sun = scene().createObject("Sun");
        sun.transform().setEulerAngles(eulerAngles);
        sun.addComponent<Light>().intensity = 0.9f;
    }
};

// Four squares of opaque white and of half-transparent blue, two by two.
std::shared_ptr<Texture> checker() {
    auto texture = std::make_shared<Texture>(2, 2);
    // Point filtering keeps the borders between the stretched texels hard, with no blended colours
    // between them.
    texture->setFilterMode(FilterMode::Point);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            texture->setPixel(x, y, (x + y) % 2 ? Color32{40, 80, 255, 128} : Color32{255, 255, 255, 255});
    texture->apply();
    return texture;
}

// Stripes across a line's length, opaque and clear in turn.
std::shared_ptr<Texture> stripes() {
    // Eight texels along the line's length and one across it; even ones are opaque, odd ones have
    // alpha 0.
    auto texture = std::make_shared<Texture>(8, 1);
    texture->setFilterMode(FilterMode::Point);
    for (int x = 0; x < 8; ++x)
        texture->setPixel(x, 0, x % 2 ? Color32{255, 255, 255, 0} : Color32{255, 255, 255, 255});
    texture->apply();
    return texture;
}

TEST_F(GoldenScene, LitCube) {
    addSun(Vec3(40, 30, 0));
    addMesh("Cube", Vec3(0), "lit", {0.9f, 0.5f, 0.2f, 1}).transform().setEulerAngles(Vec3(-25, 35, 0));
    frame();
    EXPECT_TRUE(matchesGolden(screenImage(), "lit_cube"));
}

TEST_F(GoldenScene, TexturedQuadBlendsOverAColour) {
    // At z 0.5 this quad lies behind the textured one at z 0, so red must show through the blue
    // squares, whose alpha is 128 of 255, but not through the white ones.
    addMesh("Quad", Vec3(0.35f, -0.35f, 0.5f), "unlit_color", Color::red());
    MeshRenderer& front = addMesh("Quad", Vec3(-0.2f, -0.2f, 0), "unlit_texture", Color::white());
    front.transform().setLocalScale(Vec3(1.4f));
    // Writing through material() changes this renderer's own copy, so it comes after addMesh has
    // set the shader and colour the copy starts from.
    front.material().setMainTexture(checker());
    frame();
    EXPECT_TRUE(matchesGolden(screenImage(), "textured_quad_alpha"));
}

TEST_F(GoldenScene, TextLabel) {
    auto& label = scene().createObject("Label").addComponent<TextLabel>();
    // Covers a line break and a letter outside ASCII, which takes more than one byte in UTF-8.
    label.text = "Aisle\nañadir";
    label.size = 0.6f;
    label.color = {1.0f, 0.9f, 0.2f, 1.0f};
    frame();
    EXPECT_TRUE(matchesGolden(screenImage(), "text_label"));
}

TEST_F(GoldenScene, LineWithScrolledTexture) {
    auto& line = scene().createObject("Line").addComponent<LineRenderer>();
    line.positions = {Vec3(-1.2f, -0.6f, 0), Vec3(0, 0.6f, 0), Vec3(1.2f, -0.6f, 0)};
    line.width = 0.2f;
    line.color = Color::green();
    line.material().setMainTexture(stripes());
    // A texel is 1/8 of the texture, so 1/16 moves the pattern by half a stripe. An ignored offset
    // would therefore be visible in the image.
    line.material().setMainTextureOffset(Vec2(1.0f / 16.0f, 0.0f));
    frame();
    EXPECT_TRUE(matchesGolden(screenImage(), "line_scrolled"));
}

TEST_F(GoldenScene, FullViewFadeAtHalfAlpha) {
    addSun(Vec3(40, 30, 0));
    addMesh("Cube", Vec3(0), "lit", {0.9f, 0.5f, 0.2f, 1}).transform().setEulerAngles(Vec3(-25, 35, 0));
    // Requested before frame(), yet it must end up over the cube, so the draw has to be kept until
    // the scene is rendered. Sun and cube match LitCube, leaving the fade as the only difference
    // between the two scenes.
    renderer.immediate().drawFullView({0, 0, 0, 0.5f});
    frame();
    EXPECT_TRUE(matchesGolden(screenImage(), "fade_half"));
}

}  // namespace
