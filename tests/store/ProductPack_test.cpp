/*
 * Loads scenes that hold product packs and checks what the packs make of them: meshes, materials,
 * pictures, labels, model names and logged errors. The tests on the PackShelf fixture have a
 * graphics context, and most of them read the shelf scene that SetUp puts in the fixture's world.
 * The others write their scenes as JSON text for worlds of their own, or try a bare component. A
 * LogCapture is attached before each scene is loaded, so that an exact list of errors can be
 * compared afterwards. Scenes, golden images and fonts are named by relative paths, so the tests
 * have to run from the folder that holds both tests and scenes.
 */
#include "store/ProductPack.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "engine/detail/ScenePaths.h"
#include "engine/paint/Color32.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"
#include "store/PriceText.h"
#include "store/StoreLogTexts.h"
#include "store/StoreTypes.h"
#include "store/productSelect.h"
#include "tests/LoadScene.h"
#include "tests/ScratchFolder.h"
#include "tests/render/HeadlessContext.h"
#include "tests/store/CartScene.h"

using engine::SceneObject;
using engine::render::Color32;
using engine::render::MeshRenderer;
using engine::render::Texture;
using store::ProductPack;

namespace {

// The scenes folder's font, into another scenes folder, so that its packs paint their pictures.
void copyFont(const std::filesystem::path& scenes) {
    // copy_file does not create folders, so the font's parent has to exist first. It also throws
    // when the target is already there, so a scenes folder can be given the font only once.
    std::filesystem::create_directories((scenes / engine::kDefaultFontFile).parent_path());
    std::filesystem::copy_file(std::filesystem::path("scenes") / engine::kDefaultFontFile,
                               scenes / engine::kDefaultFontFile);
}

// Called before a scene is loaded, so that the component types it names are registered by then. It
// hands back the same world, so the call can stand as the first argument of loadScene.
engine::World& withTypes(engine::World& world) {
    engine::registerEngineTypes(world.types());
    engine::render::registerRenderTypes(world.types());
    store::registerStoreTypes(world.types());
    return world;
}

// Whether some pixel of the rectangle (bottom-left x, y, width, height) is within 8 levels of `color`.
bool anyPixel(const Texture& picture, int x, int y, int w, int h, Color32 color) {
    // The limit is inclusive and holds for each channel on its own: against a red of 47, values
    // from 39 to 55 pass. Alpha is not compared.
    const auto near = [](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) <= 8; };
    // Half-open in both directions: x 13 with width 101 reads columns 13 to 113. The rectangle has
    // to lie inside the picture, as nothing is clipped here.
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px) {
            const Color32 p = picture.getPixel(px, py);
            if (near(p.r, color.r) && near(p.g, color.g) && near(p.b, color.b)) return true;
        }
    // Also the answer for a rectangle of no width or height.
    return false;
}

// What the GPU holds of a texture, as a texture with a CPU copy.
Texture readBack(const Texture& shown) {
    // Room for one Color32 per pixel has to be there before the call, as OpenGL writes straight
    // into it. A 128 x 256 picture takes 32768 pixels of four bytes, 131072 in all.
    std::vector<Color32> pixels(size_t(shown.width()) * size_t(shown.height()));
    // Needs a current context with direct state access. Level 0 is the full-size picture, and the
    // byte count is the limit OpenGL may not write past. Rows arrive from the bottom up, which
    // matches getPixel's origin at the bottom left.
    glGetTextureImage(shown.glName(), 0, GL_RGBA, GL_UNSIGNED_BYTE, GLsizei(pixels.size() * sizeof(Color32)),
                      pixels.data());
    return {shown.size(), pixels};
}

// The shelf of tests/store/data/PackShelf.json, loaded with a graphics context current.
struct PackShelf : HeadlessContextTest {
    // Declared before the log capture, which refers to this world's log: members are destroyed in
    // reverse order, so the capture goes first.
    engine::World world{{.consoleLog = false}};
    engine::LogCapture log{world.log()};
    // Both pointers are borrowed from the world's scene. They are set at the end of SetUp and must
    // not be used once that scene is replaced or the object destroyed.
    SceneObject* milk = nullptr;
    ProductPack* pack = nullptr;

    void SetUp() override {
        // The base goes first so that its context is in place before the scene is loaded.
        HeadlessContextTest::SetUp();
        withTypes(world);
        engine::SceneLoadResult loaded = engine::loadSceneFile(world, "tests/store/data/PackShelf.json");
        // A fatal failure here leaves SetUp, and GoogleTest then skips the test body, so milk and
        // pack are not followed while still null.
        ASSERT_EQ(loaded.error, "");
        // The lookups below go through world.scene(), so the loaded scene has to be moved in
        // before them.
        world.replaceScene(std::move(loaded.scene));
        milk = world.scene().find("Milk");
        pack = milk->getComponent<ProductPack>();
    }
    // The last part of the path is what modelName() joins from brand, product name and amount. A
    // change to one of those texts in the scene file changes this path too.
    SceneObject& model() const { return *world.scene().find("Models/Dairy Hill Whole Milk 1 L"); }
};

// The milk's pack colour, 47, 111, 208 in decimal. EXPECT_EQ compares it exactly, while anyPixel
// allows its 8 levels, which takes in slightly blended pixels.
const Color32 kBlue{0x2f, 0x6f, 0xd0, 255};
const Color32 kWhite{255, 255, 255, 255};

TEST_F(PackShelf, TheProductIsABoxOfItsColliderWithThePictureOnTheFrontAndItsColourElsewhere) {
    // Checked before the first step, so this covers errors logged while the shelf was loading.
    EXPECT_EQ(log.texts(engine::LogLevel::Error), std::vector<std::string>{});
    world.step(1.0 / 30.0);  // the first pack to start has the pictures of every pack painted
    auto& renderer = *milk->getComponent<MeshRenderer>();
    ASSERT_EQ(renderer.parts().size(), 1u);
    const engine::render::Mesh& mesh = *renderer.parts()[0].mesh;
    // Compares addresses: the renderer has to draw the pack's own mesh, not an equal copy.
    EXPECT_EQ(&mesh, pack->packMesh().get());
    // With a height of 0.2 the centre at 0.1 puts the base at y = 0, so the box stands on its
    // object's origin.
    expectNear(mesh.bounds().center, {0.0f, 0.1f, 0.0f});
    expectNear(mesh.bounds().size(), {0.1f, 0.2f, 0.07f});

    const auto shown = renderer.drawnMaterial(0).mainTexture();
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->size(), (engine::render::PixelSize{128, 256})) << "proportional to the 0.1 x 0.2 m front";
    EXPECT_FALSE(shown->hasCpuCopy()) << "the picture's pixels are held once on the CPU, by the picture";
    // The shown texture keeps no pixels on the CPU, so its colours have to be fetched from the GPU
    // before getPixel can be used.
    const std::optional<Texture> texture = readBack(*shown);
    for (size_t i = 0; i < mesh.vertexCount(); ++i) {
        const engine::Vec2 uv = mesh.uvs()[i];
        // The front is the face towards -z. Box normals have a z of -1, 0 or 1, so -0.5 parts the
        // front from the other five faces with room for rounding.
        if (mesh.normals()[i].z < -0.5f) {
            EXPECT_TRUE(uv.x == 0.0f || uv.x == 1.0f) << "the front face spans the whole picture";
            EXPECT_EQ(uv.x, mesh.positions()[i].x > 0.0f ? 1.0f : 0.0f) << "and reads along +x from the front";
            // 0.1 is half the box's height: corners at y = 0.2 must read the top edge of the
            // picture and corners at y = 0 the bottom edge.
            EXPECT_EQ(uv.y, mesh.positions()[i].y > 0.1f ? 1.0f : 0.0f);
        } else {
            // Turns the coordinate into a pixel. It has to stay below 1, since 1.0 would give
            // column 128, one past the last. The sides take their plain colour from a blue spot of
            // the same picture, so one material serves the whole box.
            const Color32 side = texture->getPixel(int(uv.x * 128.0f), int(uv.y * 256.0f));
            EXPECT_EQ(side, kBlue) << "vertex " << i;
        }
    }
    EXPECT_EQ(texture->getPixel(0, 0), kBlue);
    // Brand band at the top: white with blue letters; the name in the middle and the amount at the
    // bottom: white letters on blue.
    EXPECT_TRUE(anyPixel(*texture, 13, 213, 101, 27, kWhite));
    // The same rectangle, columns 13 to 113 and rows 213 to 239, has to hold both colours, as
    // white alone could be a band without letters.
    EXPECT_TRUE(anyPixel(*texture, 13, 213, 101, 27, kBlue));
    EXPECT_TRUE(anyPixel(*texture, 7, 53, 115, 133, kWhite));
    EXPECT_TRUE(anyPixel(*texture, 7, 7, 115, 30, kWhite));
    // Covers rows 0 to 7 over the full width, so letters that ran down into the bottom margin
    // would be caught.
    EXPECT_FALSE(anyPixel(*texture, 0, 0, 128, 8, kWhite)) << "the margin stays plain";
}

// With a renderer of its own for the pack, the product's renderer is the frame the highlight colours,
// drawn only while the product is looked at.
TEST_F(PackShelf, APackOfItsOwnLeavesTheHighlightToAFrameShownWhileGazedAt) {
    SceneObject& oats = *world.scene().find("Oats");
    auto& shown = *world.scene().find("Oats/Pack")->getComponent<MeshRenderer>();
    ASSERT_EQ(shown.parts().size(), 1u);
    expectNear(shown.parts()[0].mesh->bounds().size(), {0.19f, 0.28f, 0.07f});
    EXPECT_TRUE(shown.drawnMaterial(0).mainTexture());
    auto& own = *oats.getComponent<MeshRenderer>();
    ASSERT_EQ(own.parts().size(), 1u);
    const engine::Bounds frame = own.parts()[0].mesh->bounds();
    expectNear(frame.size(), {0.19f, 0.28f, 0.004f});
    // The frame lies flat against the front: half the pack's depth, 0.035, plus half the frame's
    // own, 0.002, gives the 0.037 towards -z.
    expectNear(frame.center, shown.parts()[0].mesh->bounds().center - engine::Vec3(0, 0, 0.037f));
    EXPECT_FALSE(own.isEnabled()) << "the idle red is not drawn";
    auto& select = *oats.getComponent<store::productSelect>();
    select.SetGazedAt(true);
    EXPECT_TRUE(own.isEnabled());
    EXPECT_EQ(own.drawnMaterial(0).color(), engine::Color::green());
    // The highlight must not reach the pack's own renderer, which would tint the picture.
    EXPECT_EQ(shown.drawnMaterial(0).color(), engine::Color::white());
    select.SetGazedAt(false);
    EXPECT_FALSE(own.isEnabled());
    // The colour goes back to red even though the renderer is no longer drawn, so a frame enabled
    // again does not start out green.
    EXPECT_EQ(own.drawnMaterial(0).color(), engine::Color::red());
}

TEST_F(PackShelf, LabelsAndTheBuyButtonGetThePriceInTheCartsFormat) {
    // The expected text comes from currencyText itself, so the test holds the labels to the shared
    // format without spelling that format out.
    const std::string price = store::currencyText(2.49);
    EXPECT_EQ(world.scene().find("Milk/PriceTag")->getComponent<engine::TextLabel>()->text, price);
    EXPECT_EQ(world.scene().find("Milk/ShelfLabel")->getComponent<engine::TextLabel>()->text, "Whole Milk\n" + price);
    // The button is given the number and not the text, and it is compared exactly, without a
    // tolerance.
    EXPECT_EQ(world.scene().find("Milk/Buy")->getComponent<store::buyButton>()->price, 2.49);
}

TEST_F(PackShelf, TheModelAndItsClonesWearThePack) {
    SceneObject& dressed = model();
    auto& renderer = *dressed.getComponent<MeshRenderer>();
    EXPECT_EQ(renderer.parts()[0].mesh, pack->packMesh());
    // Addresses again: the model shares the pack's material instead of holding a copy of it.
    EXPECT_EQ(&renderer.sharedMaterial(), pack->packMaterial().get());
    EXPECT_EQ(dressed.getComponent<engine::BoxCollider>()->size, (engine::Vec3{0.1f, 0.2f, 0.07f}));

    SceneObject& clone = world.scene().clone(dressed);
    EXPECT_EQ(clone.name(), "Dairy Hill Whole Milk 1 L(Clone)");
    auto& cloned = *clone.getComponent<MeshRenderer>();
    ASSERT_EQ(cloned.parts().size(), 1u);
    EXPECT_EQ(cloned.parts()[0].mesh, pack->packMesh());
    EXPECT_EQ(cloned.drawnMaterial(0).mainTexture(), pack->packMaterial()->mainTexture());
    // Asking for material() gives this renderer an instance of its own, so the green must not show
    // on the model it was cloned from.
    cloned.material().setColor(engine::Color::green());
    EXPECT_EQ(renderer.drawnMaterial(0).color(), engine::Color::white()) << "the clone's own instance is its own";

    // Takes effect without a step in between: the next call of parts() already has to give the
    // other mesh.
    cloned.mesh = "Sphere";
    EXPECT_NE(cloned.parts()[0].mesh, pack->packMesh()) << "a mesh named later replaces the given one";
}

// The card is painted when the product is first opened, not when the store loads.
TEST_F(PackShelf, TheCloseUpShowsThePackAndItsCardPaintedWhenFirstOpened) {
    auto& select = *milk->getComponent<store::productSelect>();
    auto& board = *world.scene().find("InfoBoard")->getComponent<MeshRenderer>();
    EXPECT_FALSE(pack->infoMaterial()->mainTexture()) << "no card is painted at load";
    board.setSharedMaterial(nullptr);  // as if another product's card had been put up since
    select.OnGazeEnter();
    select.selectProduct();
    // Fatal, because the next line follows the pointer.
    ASSERT_TRUE(select.productClone());
    EXPECT_EQ(select.productClone()->getComponent<MeshRenderer>()->parts()[0].mesh, pack->packMesh());
    // The board was cleared above, so finding this material here proves that selecting the product
    // put it up.
    EXPECT_EQ(&board.sharedMaterial(), pack->infoMaterial().get());

    const auto card = board.drawnMaterial(0).mainTexture();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->getPixel(4, 4), kWhite);
    // Row 0 is at the bottom, so height - 3 is the third row from the top.
    EXPECT_EQ(card->getPixel(card->width() / 2, card->height() - 3), kBlue) << "the pack colour strip on top";
    // Searches the right half from its left edge to 24 columns short of the card's edge, in rows
    // 20 to 89. With the tolerance, each channel may be 17 to 33.
    EXPECT_TRUE(anyPixel(*card, card->width() / 2, 20, card->width() / 2 - 24, 70, {25, 25, 25, 255}))
        << "the price, dark and large at the bottom right";
    // The form of std::equal with four iterators also compares the lengths, so a card cut short
    // would fail.
    EXPECT_TRUE(std::equal(card->getPixels().begin(), card->getPixels().end(), pack->infoPicture().pixels.begin(),
                           pack->infoPicture().pixels.end()));
    // Cloned after the milk was opened, so an opened card must not travel along with the clone.
    const auto& facing = *world.scene().clone(*milk).getComponent<ProductPack>();
    EXPECT_FALSE(facing.infoMaterial()->mainTexture()) << "a pack not opened has no card of its own yet";
}

TEST_F(PackShelf, PacksThatShowTheSameShareTheirPictures) {
    auto& facing = *world.scene().clone(*milk).getComponent<ProductPack>();
    EXPECT_EQ(&facing.packPicture(), &pack->packPicture()) << "a second facing of the milk paints nothing";
    EXPECT_EQ(&facing.infoPicture(), &pack->infoPicture());
    auto& oats = *world.scene().find("Oats")->getComponent<ProductPack>();
    EXPECT_NE(&oats.packPicture(), &pack->packPicture());
    // Different addresses alone could still be two copies of one painting, so the pixels are
    // compared as well.
    EXPECT_NE(oats.packPicture().pixels, pack->packPicture().pixels);
    // One texture too, so that the bytes a store holds grow with its different pictures, not its packs.
    ASSERT_TRUE(pack->packMaterial()->mainTexture());
    EXPECT_EQ(facing.packMaterial()->mainTexture(), pack->packMaterial()->mainTexture());
    EXPECT_NE(oats.packMaterial()->mainTexture(), pack->packMaterial()->mainTexture());

    // The clone is gone before the step in which packs start, so painting must not reach for it.
    world.scene().destroyImmediate(world.scene().clone(*milk));
    world.step(1.0 / 30.0);  // a pack gone before the pictures are painted is handed none
}

// Model names as object names: the three texts joined by single spaces, what a path cannot hold replaced.
TEST_F(PackShelf, FacingsStandSideBySideAcrossTheColliderAndAnImageIsTheirFront) {
    // Doubled braces are how fmt writes a single one. The width of 0.308 is three packs of 0.1
    // plus two gaps of 0.004. Name and image go into the JSON unescaped, so they must hold no
    // quotes or backslashes.
    const auto product = [](const char* name, const char* image) {
        return fmt::format(R"({{"name": "{}", "components": [{{"type": "MeshRenderer"}},
            {{"type": "BoxCollider", "size": [0.308, 0.24, 0.09], "center": [0, 0.12, 0]}},
            {{"type": "ProductPack", "facings": 3, "packImage": "{}", "model": "./Model"}}],
            "children": [{{"name": "Model", "components": [{{"type": "BoxCollider"}}]}}]}})",
                           name, image);
    };
    // A named pipe is refused, not read: reading it would wait for a writer that never comes.
    const ScratchFolder scratch("pack-image");
    const std::filesystem::path pipe = scratch.path() / "pipe.png";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::filesystem::path image = scratch.path() / "images" / "lit_cube.png";
    std::filesystem::create_directories(image.parent_path());
    std::filesystem::copy_file("tests/render/golden/lit_cube.png", image);
    // Missing and Pipe fall back to painted pictures, which need the font. Without it a font error
    // would join the two that are expected below.
    copyFont(scratch.path());
    // Twin names Shown's file through an extra ./ in the path, so sharing has to go by the file
    // meant and not by how its path is spelled.
    const std::string text = "{\"objects\": [" + product("Shown", image.c_str()) + "," +
                             product("Twin", (scratch.path() / "images/./lit_cube.png").c_str()) + "," +
                             product("Missing", (scratch.path() / "no/such.png").c_str()) + "," +
                             product("Pipe", pipe.c_str()) + "]}";
    // The scratch folder is the scenes folder here, so that its images lie inside the allowed
    // root. Only the graphics context of the fixture is used; its shelf plays no part.
    engine::World other{{.scenesDirectory = scratch.path(), .consoleLog = false}};
    engine::LogCapture otherLog{other.log()};
    ASSERT_EQ(loadScene(withTypes(other), text, "scenes/Facings.json"), "");
    ProductPack& shown = *other.scene().find("Shown")->getComponent<ProductPack>();
    // Three packs of 0.1 m with two gaps of kFacingGap; the model is one of them.
    EXPECT_EQ(shown.facingsMesh()->vertexCount(), 3 * shown.packMesh()->vertexCount());
    EXPECT_NEAR(shown.model->getComponent<engine::BoxCollider>()->size.x, 0.1f, 1e-6f);
    EXPECT_EQ(shown.packPicture().size.width, 256);  // the image's own size, not a painted picture's
    // Another product of the same file shows the same decoded picture through the same texture.
    ProductPack& twin = *other.scene().find("Twin")->getComponent<ProductPack>();
    EXPECT_EQ(&twin.packPicture(), &shown.packPicture());
    // Rules out null first, as two missing textures would also compare equal.
    ASSERT_NE(shown.packMaterial()->mainTexture(), nullptr);
    EXPECT_EQ(twin.packMaterial()->mainTexture(), shown.packMaterial()->mainTexture());
    // An image that cannot be read is one error, and the pack shows its painted picture instead.
    const std::vector<std::string> errors = otherLog.texts(engine::LogLevel::Error);
    // Two errors in all, together with one match for each name below, leaves no room for an error
    // about Shown or Twin.
    ASSERT_EQ(errors.size(), 2u);
    for (const char* name : {"Missing", "Pipe"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(other.scene().find(name)->getComponent<ProductPack>()->packPicture().pixels.empty());
        EXPECT_EQ(std::ranges::count_if(errors,
                                        [&](const std::string& e) {
                                            return e.starts_with(fmt::format("ProductPack on \"{}\": ", name)) &&
                                                   e.find("cannot be read") != std::string::npos;
                                        }),
                  1);
    }
}

// An image outside the scenes folder and the folders added to it (a swapped planogram's) is refused on its
// name, before it is opened, even when the file is there.
TEST(ProductPackImage, StaysInsideTheScenesFolderOrAnAddedFolder) {
    const ScratchFolder scratch("pack-image-roots");
    // The two folders are siblings, and outside.png lies beside them in their common parent, so it
    // belongs to neither.
    const std::filesystem::path scenes = scratch.path() / "scenes";
    const std::filesystem::path planograms = scratch.path() / "planograms";
    for (const std::filesystem::path& image :
         {scenes / "images/pack.png", planograms / "pack.png", scratch.path() / "outside.png"}) {
        std::filesystem::create_directories(image.parent_path());
        std::filesystem::copy_file("tests/render/golden/lit_cube.png", image);
    }
    // A refused image is replaced by a painted picture, and the font keeps that from logging an
    // error of its own.
    copyFont(scenes);
    const std::string golden = std::filesystem::absolute("tests/render/golden/lit_cube.png").string();
    struct Case {
        const char* name;
        std::string image;
        bool planogramFolder;
        std::string outside;  // the folders the refusal lists, none when the image is shown
    };
    // The refusal quotes each folder and joins them with a comma and a space, the scenes folder
    // first and the added one after it.
    const std::string scenesOnly = "\"" + scenes.string() + "\"";
    const std::string both = scenesOnly + ", \"" + planograms.string() + "\"";
    // In the dots case the path begins with the scenes folder, but images/../../ climbs back to
    // its parent, so comparing the start of the text would wrongly let it in. The last two cases
    // name the same file and differ only in whether its folder was added.
    const Case cases[] = {
        {"absolute, outside", golden, false, scenesOnly},
        {"relative to the working folder, outside", "tests/render/golden/lit_cube.png", false, scenesOnly},
        {"dots out of the scenes folder", (scenes / "images/../../outside.png").string(), true, both},
        {"inside the scenes folder", (scenes / "images/pack.png").string(), false, ""},
        {"inside the planogram's folder", (planograms / "pack.png").string(), true, ""},
        {"the planogram's folder, without its planogram", (planograms / "pack.png").string(), false, scenesOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case, so a folder added for one is not still allowed in the next.
        engine::World world{{.scenesDirectory = scenes, .consoleLog = false}};
        // Has to come before the load, since the errors are compared right after it.
        if (c.planogramFolder) world.scenes().addAssetRoot(planograms);
        engine::LogCapture log{world.log()};
        const std::string text = fmt::format(R"({{"objects": [{{"name": "Pack", "components": [
            {{"type": "BoxCollider", "size": [0.1, 0.2, 0.05]}}, {{"type": "ProductPack", "packImage": "{}"}}]}}]}})",
                                             c.image);
        ASSERT_EQ(loadScene(withTypes(world), text, (scenes / "Images.json").string()), "");
        std::vector<std::string> expected;
        // An empty list of folders means the image is accepted, and then the expected errors stay
        // empty too.
        if (!c.outside.empty())
            expected.push_back(fmt::format(fmt::runtime(store::log_texts::kNoPackImage), "Pack",
                                           "packImage \"" + c.image + "\" lies outside " + c.outside));
        EXPECT_EQ(log.texts(engine::LogLevel::Error), expected);
        // Holds in every case: the pack shows either the image or the painted picture that stands
        // in for it.
        EXPECT_FALSE(world.scene().find("Pack")->getComponent<ProductPack>()->packPicture().pixels.empty());
    }
}

TEST(ProductPackName, IsBrandNameAndAmountAsAValidObjectName) {
    struct Case {
        const char* name;
        const char* brand;
        const char* productName;
        const char* amount;
        const char* expected;
    };
    // Blank parts add no space, so an empty brand leaves none in front of Rye Bread. A line break
    // becomes a space and a slash becomes U+2044. A lone dot is all that is left of the fourth
    // case, and it gives an empty name.
    const Case cases[] = {
        {"plain", "Dairy Hill", "Whole Milk", "1 L", "Dairy Hill Whole Milk 1 L"},
        {"slash and line break", "Oaty", "Oat\nDrink", "1/2 L",
         "Oaty Oat Drink 1\u2044"
         "2 L"},
        {"no brand, padded", "", "  Rye Bread ", "500 g", "Rye Bread 500 g"},
        {"dots alone", ".", "", " ", ""},
        {"nothing", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Belongs to no object or world: the name has to come from these three fields alone.
        ProductPack pack;
        pack.brand = c.brand;
        pack.productName = c.productName;
        pack.amount = c.amount;
        EXPECT_EQ(pack.modelName(), c.expected);
        // An empty result means there is no name to give, so only the others have to pass as
        // object names.
        if (!pack.modelName().empty()) {
            EXPECT_TRUE(engine::detail::isObjectName(pack.modelName()));
        }
    }
}

// A missing collider is one error for each product it leaves undressed; a missing font is one error
// for the whole shelf. Either way the texts are handed out.
TEST(ProductPackFaults, EachIsOneError) {
    // Uses %s marks and not fmt, so the JSON braces can stay single. The first mark takes the name
    // and the second the collider, which has to bring its own trailing comma or be empty.
    const std::string product = R"({"name": "%s", "components": [{"type": "MeshRenderer"}, %s
        {"type": "ProductPack", "price": 3, "priceTag": "./Tag"}],
        "children": [{"name": "Tag", "components": [{"type": "TextLabel"}]}]})";
    const auto shelf = [&](const std::string& collider) {
        std::string objects;
        for (const char* name : {"Soup", "Beans"}) {
            // A fresh copy for each product, as the replacements use up its marks.
            std::string one = product;
            // find returns the first mark left, so the name has to be filled in before the
            // collider.
            one.replace(one.find("%s"), 2, name);
            one.replace(one.find("%s"), 2, collider);
            objects += (objects.empty() ? "" : ",") + one;
        }
        return R"({"objects": [)" + objects + "]}";
    };
    struct Case {
        const char* name;
        const char* scenes;
        std::string text;
        std::vector<std::string> errors;
    };
    const auto noCollider = [](const char* name) {
        return fmt::format(fmt::runtime(store::log_texts::kNoPackCollider), name);
    };
    // Without colliders both products are reported, in scene order. Without the font only Soup,
    // the first, is named, and the expected text includes the system's own message for a file that
    // does not exist.
    const Case cases[] = {
        {"no collider", "scenes", shelf(""), {noCollider("Soup"), noCollider("Beans")}},
        {"no font",
         "tests/store/data/no-fonts",
         shelf(R"({"type": "BoxCollider"},)"),
         {fmt::format(fmt::runtime(store::log_texts::kNoPackFont), "Soup",
                      "font \"tests/store/data/no-fonts/fonts/DejaVuSans.ttf\" cannot be read: cannot open for "
                      "reading: No such file or directory")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world{{.scenesDirectory = c.scenes, .consoleLog = false}};
        engine::LogCapture log{world.log()};
        ASSERT_EQ(loadScene(withTypes(world), c.text, "scenes/Faults.json"), "");
        EXPECT_EQ(log.texts(engine::LogLevel::Error), c.errors);
        // Looks at the second product, which the font error does not mention: its tag has to be
        // filled in all the same.
        EXPECT_EQ(world.scene().find("Beans/Tag")->getComponent<engine::TextLabel>()->text, store::currencyText(3.0));
    }
}

}  // namespace
