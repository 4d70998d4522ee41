// Material properties and the shared material versus a renderer's own instance.

#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;
using namespace engine::render;

namespace {

TEST(Material, UnsetPropertiesReadAsTheirDefaults) {
    const Material material("lit");
    // Getters do not report a missing property: a float reads as 0, a colour as white, a texture
    // scale as 1. has() is how to tell an unset property from one set to its default.
    EXPECT_EQ(material.getFloat("_Glossiness"), 0.0f);
    EXPECT_EQ(material.color(), Color::white());
    EXPECT_EQ(material.getVector("_Offset"), Vec4(0.0f));
    EXPECT_EQ(material.mainTexture(), nullptr);
    EXPECT_EQ(material.mainTextureOffset(), Vec2(0.0f));
    EXPECT_EQ(material.mainTextureScale(), Vec2(1.0f));
    EXPECT_FALSE(material.has("_Color"));
}

TEST(Material, PropertiesAreKeptByNameAndKind) {
    Material material("reticle");
    material.setFloat("_InnerDiameter", 0.02f);
    // The short setters and the named getters share storage: setColor writes "_Color" and the main
    // texture's offset belongs to "_MainTex".
    material.setColor(Color::red());
    material.setVector("_Tint", Vec4(1, 2, 3, 4));
    material.setMainTextureOffset(Vec2(0.25f, 0));
    material.setTextureScale("_Mask", Vec2(2, 3));
    EXPECT_EQ(material.getFloat("_InnerDiameter"), 0.02f);
    EXPECT_EQ(material.getColor("_Color"), Color::red());
    EXPECT_EQ(material.getVector("_Tint"), Vec4(1, 2, 3, 4));
    EXPECT_EQ(material.getTextureOffset("_MainTex"), Vec2(0.25f, 0));
    EXPECT_EQ(material.getTextureScale("_Mask"), Vec2(2, 3));
    // Offset and scale are separate values under one texture name. Setting only the scale leaves
    // the offset at zero, but is enough for has() to find the name.
    EXPECT_EQ(material.getTextureOffset("_Mask"), Vec2(0.0f));
    EXPECT_TRUE(material.has("_Mask"));
}

TEST(Material, BlendingAndOverlayFollowTheShaderUnlessSet) {
    Material material("lit");
    EXPECT_FALSE(material.blended());
    material.setShader("unlit_texture");
    EXPECT_TRUE(material.blended());
    EXPECT_FALSE(material.overlay());
    // An explicit choice wins over the shader's default, but only until the next setShader:
    // switching to "reticle" below makes the material blended again.
    material.setBlended(false);
    EXPECT_FALSE(material.blended());
    material.setShader("reticle");
    EXPECT_TRUE(material.blended());
    EXPECT_TRUE(material.overlay());
}

struct MaterialInstanceTest : ::testing::Test {
    World world{{.consoleLog = false}};

    MeshRenderer& addRenderer(const char* name) {
        auto& renderer = world.scene().createObject(name).addComponent<MeshRenderer>();
        // Blue differs from a material's default white, so a test can tell whether a colour came
        // from the renderer's field or from the material.
        renderer.color = Color::blue();
        return renderer;
    }
};

TEST_F(MaterialInstanceTest, SharedMaterialComesFromTheDesignerFields) {
    MeshRenderer& renderer = addRenderer("Box");
    // These fields are set before the first look at the shared material. Reading through
    // sharedMaterial() must not create an own copy, as the last check confirms.
    renderer.shader = "unlit_color";
    renderer.mainTextureOffset = Vec2(0.5f, 0);
    EXPECT_EQ(renderer.sharedMaterial().shader(), "unlit_color");
    EXPECT_EQ(renderer.sharedMaterial().color(), Color::blue());
    EXPECT_EQ(renderer.sharedMaterial().mainTextureOffset(), Vec2(0.5f, 0));
    EXPECT_FALSE(renderer.hasOwnMaterials());
}

TEST_F(MaterialInstanceTest, FirstWriteAccessCopiesTheSharedMaterialOnce) {
    MeshRenderer& first = addRenderer("First");
    MeshRenderer& second = addRenderer("Second");
    auto shared = std::make_shared<Material>("lit");
    first.setSharedMaterial(shared);
    second.setSharedMaterial(shared);

    // This call makes the copy, before anything is written to it. Later calls must return the same
    // object, so the reference stays usable and earlier changes are kept.
    Material& own = first.material();
    own.setColor(Color::red());
    EXPECT_TRUE(first.hasOwnMaterials());
    EXPECT_EQ(&first.material(), &own);
    EXPECT_EQ(&first.drawnMaterial(0), &own);
    // White rather than the renderer's blue: a material passed to setSharedMaterial is used as it
    // is, without the field's colour, and the red went only into the copy.
    EXPECT_EQ(first.sharedMaterial().color(), Color::white());
    EXPECT_EQ(&second.drawnMaterial(0), shared.get());
    EXPECT_EQ(second.sharedMaterial().color(), Color::white());
}

TEST_F(MaterialInstanceTest, NewSharedMaterialDropsTheOwnInstance) {
    MeshRenderer& renderer = addRenderer("Box");
    // Creates an own instance first, so that there is something to drop. Afterwards the
    // replacement itself is drawn, not a copy of it, and the red is gone.
    renderer.material().setColor(Color::red());
    auto replacement = std::make_shared<Material>("unlit_color");
    renderer.setSharedMaterial(replacement);
    EXPECT_FALSE(renderer.hasOwnMaterials());
    EXPECT_EQ(&renderer.drawnMaterial(0), replacement.get());
}

TEST_F(MaterialInstanceTest, LineRendererCopiesOnFirstWriteToo) {
    auto& line = world.scene().createObject("Line").addComponent<LineRenderer>();
    // Taken before the write, so the check on it shows that the original kept its zero offset. The
    // copy that is drawn has the new offset and keeps the "line" shader.
    const Material& shared = line.sharedMaterial();
    line.material().setMainTextureOffset(Vec2(0.3f, 0));
    EXPECT_EQ(shared.mainTextureOffset(), Vec2(0.0f));
    EXPECT_EQ(line.drawnMaterial().mainTextureOffset(), Vec2(0.3f, 0));
    EXPECT_EQ(line.drawnMaterial().shader(), "line");
}

}  // namespace
