/*
 * Drives a productSelect component with gaze calls and frame-stepped button input, then checks
 * what it shows, plays, clones and reports. ProductScene builds one wired product in a bare world
 * and runs a first frame, so its tests start from the settled, not-looked-at state. From there a
 * gaze shows the button and shelf price, a selection opens the close-up with a clone on each
 * anchor, and looking away undoes it. The tests outside the fixture build their own worlds, for a
 * product with nothing set, one tied to a real cart and one loaded from scene text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/TestAudioDevice.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "store/StoreTypes.h"
#include "store/buyButton.h"
#include "store/productSelect.h"
#include "tests/store/CartScene.h"
#include "tests/store/RecordingObserver.h"

using namespace store;
using engine::SceneObject;
using engine::Vec3;

namespace {

// A product on a shelf with every reference of its close-up set; the anchors and the canvas start
// hidden, the over sound plays on a driven audio device.
struct ProductScene : ::testing::Test {
    // The order of these members matters: audio is built from world, and the initialisers below
    // create their objects through s, so world and s must stay above them.
    engine::World world{{.consoleLog = false}};
    engine::audio::AudioSystem audio{world, std::make_unique<engine::audio::TestAudioDevice>(), {}};
    engine::Scene& s = world.scene();
    SceneObject& canvas = hidden("Canvas");
    // The yaw of 30 degrees and the off-origin position let the clone tests tell a pose taken from
    // the anchor from a default one.
    SceneObject& anchor = hidden("ProductAnchor", {0.0f, 1.0f, 2.0f}, 30.0f);
    SceneObject& priceAnchor = hidden("PriceAnchor", {1.0f, 1.0f, 2.0f}, 30.0f);
    SceneObject& model = s.createObject("Model");
    SceneObject& tag = s.createObject("Tag");
    SceneObject& shelfPrice = s.createObject("ShelfPrice");
    SceneObject& buyObject = s.createObject("Buy");
    engine::render::MeshRenderer& infoSurface = s.createObject("Info").addComponent<engine::render::MeshRenderer>();
    std::shared_ptr<engine::render::Material> picture = std::make_shared<engine::render::Material>("unlit_texture");
    SceneObject& productObject = s.createObject("Product");
    productSelect* product = nullptr;
    engine::audio::AudioSource* over = nullptr;

    ProductScene() {
        registerStoreTypes(world.types());
        buyObject.addComponent<engine::render::MeshRenderer>();
        buyObject.addComponent<buyButton>();
        productObject.addComponent<engine::render::MeshRenderer>();
        over = &productObject.addComponent<engine::audio::AudioSource>();
        // Ten seconds of silence outlast the frames a test runs, so a source that no longer plays
        // after the gaze was stopped and did not run out.
        over->clip = engine::audio::AudioClip::silence(10.0);
        // With this on, the source could already be playing before the gaze that is meant to start
        // it.
        over->playOnAwake = false;
        product = &productObject.addComponent<productSelect>();
        product->canvasProductInfo = &canvas;
        product->ProductInfo = &infoSurface;
        product->ProductInfoMat = picture;
        product->product = &anchor;
        product->productPrice = &priceAnchor;
        product->productModel = &model;
        product->priceModel = &tag;
        product->productPriceLineal = &shelfPrice;
        product->BuyButton = &buyObject;
        product->AudioOver = over;
        // One frame runs once all references are set, so a test can check the red highlight and
        // the hidden button without stepping first.
        step();
    }

    // Called from the member initialisers, so it may use s but nothing declared after the object
    // being made. The scene owns the object; the fixture keeps a reference.
    SceneObject& hidden(const char* name, Vec3 position = Vec3(0.0f), float yaw = 0.0f) {
        SceneObject& o = s.createObject(name);
        o.transform().setPosition(position);
        o.transform().setEulerAngles({0.0f, yaw, 0.0f});
        o.setActive(false);
        return o;
    }
    void step() { world.step(store::test::kFrame); }
    // Sets both buttons on each frame, so naming one releases the other. Nothing releases the
    // named button at the end: a hold of 1 frame followed by a hold of 4 with the same name is one
    // press of five frames.
    void hold(const char* fire, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The std::string makes this a comparison of text; two char pointers would be compared
            // by address.
            world.input().next().setButton("Fire1", fire == std::string("Fire1"));
            world.input().next().setButton("Fire2", fire == std::string("Fire2"));
            step();
        }
    }
    engine::Color highlight() const {
        return productObject.getComponent<engine::render::MeshRenderer>()->material().color();
    }
    // True when all three are shown, so a false result says just that at least one is hidden. A
    // test that needs all of them hidden checks each one itself.
    bool closeUpOpen() const { return canvas.activeSelf() && anchor.activeSelf() && priceAnchor.activeSelf(); }
    size_t childCount(const SceneObject& o) const { return o.transform().children().size(); }
};

}  // namespace

TEST_F(ProductScene, IsRedWithItsButtonAndShelfPriceHiddenUntilLookedAt) {
    EXPECT_EQ(highlight(), engine::Color::red());
    EXPECT_FALSE(buyObject.activeSelf());
    EXPECT_FALSE(shelfPrice.activeSelf());
    // No frame is stepped from here on, so the changes must happen inside the gaze calls
    // themselves.
    product->OnGazeEnter();
    EXPECT_EQ(highlight(), engine::Color::green());
    EXPECT_TRUE(buyObject.activeSelf());
    EXPECT_TRUE(shelfPrice.activeSelf());
    EXPECT_TRUE(over->isPlaying());
    product->OnGazeExit();
    EXPECT_EQ(highlight(), engine::Color::red());
    EXPECT_FALSE(buyObject.activeSelf());
    EXPECT_FALSE(shelfPrice.activeSelf());
    EXPECT_FALSE(over->isPlaying()) << "looking away stops the over sound";
}

TEST_F(ProductScene, SelectingOpensTheCloseUpWithBothClonesOnTheirAnchors) {
    product->OnGazeEnter();
    product->selectProduct();
    EXPECT_TRUE(closeUpOpen());
    EXPECT_EQ(infoSurface.drawnMaterial(0).shader(), "unlit_texture");
    EXPECT_FALSE(shelfPrice.activeSelf()) << "the close-up hides the shelf price";
    EXPECT_EQ(highlight(), engine::Color::green());

    SceneObject* clone = product->productClone();
    SceneObject* priceClone = product->priceClone();
    ASSERT_TRUE(clone && priceClone);
    EXPECT_EQ(clone->name(), "Model(Clone)");
    EXPECT_EQ(clone->parent(), &anchor);
    EXPECT_EQ(priceClone->parent(), &priceAnchor);
    EXPECT_TRUE(clone->activeInHierarchy() && priceClone->activeInHierarchy());
    expectNear(clone->transform().position(), {0.0f, 1.0f, 2.0f});
    expectNear(clone->transform().eulerAngles(), {0.0f, 30.0f, 0.0f}, 1e-3f);
    expectNear(priceClone->transform().position(), {1.0f, 1.0f, 2.0f});
    // The price clone stands a quarter turn from its anchor: the anchor's 30 degrees plus 90 gives
    // 120, while the product clone above keeps the plain 30.
    expectNear(priceClone->transform().eulerAngles(), {0.0f, 120.0f, 0.0f}, 1e-3f);
}

TEST_F(ProductScene, AHeldFire1SelectsOnceAndFire2NotAtAll) {
    product->OnGazeEnter();
    hold("Fire2", 3);
    EXPECT_FALSE(closeUpOpen());
    hold("Fire1");
    ASSERT_TRUE(closeUpOpen());
    // A Ref goes empty when its object is destroyed. Had the held button rebuilt the close-up,
    // first would be null here and differ from the new clone.
    const engine::Ref<SceneObject> first = product->productClone();
    hold("Fire1", 4);
    EXPECT_EQ(product->productClone(), first.get()) << "an open close-up is not made again";
}

TEST_F(ProductScene, ReportsTheGazeEachSelectionAndTheCloseUpItsExitClosed) {
    store::test::RecordingObserver recorded{world};
    product->OnGazeEnter();
    // Three held frames count as one selection, and the direct trigger after them adds the second
    // even though the close-up is already open.
    hold("Fire1", 3);
    product->OnGazeTrigger();
    product->OnGazeExit();
    product->OnGazeEnter();
    product->OnGazeExit();
    // The gaze-off event comes before the deselection it causes. The second look opens nothing, so
    // its exit reports no further "deselected".
    EXPECT_EQ(recorded.events,
              (std::vector<std::string>{"gazed Product on", "selected Product", "selected Product", "gazed Product off",
                                        "deselected Product", "gazed Product on", "gazed Product off"}));
}

TEST_F(ProductScene, AClickOnAnOpenCloseUpReplacesBothClonesAtOnce) {
    product->OnGazeEnter();
    product->OnGazeTrigger();
    const engine::Ref<SceneObject> firstClone = product->productClone();
    const engine::Ref<SceneObject> firstPrice = product->priceClone();
    product->OnGazeTrigger();
    // Checked without a step in between: the old clones must be gone when the trigger returns, not
    // at the end of the frame. The child counts below confirm that one clone is left on each
    // anchor.
    EXPECT_FALSE(firstClone);
    EXPECT_FALSE(firstPrice);
    EXPECT_TRUE(product->productClone());
    EXPECT_EQ(childCount(anchor), 1u);
    EXPECT_EQ(childCount(priceAnchor), 1u);
}

TEST_F(ProductScene, LookingAwayClosesTheCloseUpAndLookingBackShowsTheShelfPriceAgain) {
    product->OnGazeEnter();
    product->selectProduct();
    const engine::Ref<SceneObject> clone = product->productClone();
    const engine::Ref<SceneObject> priceClone = product->priceClone();
    product->OnGazeExit();
    // Each object is tested by itself, because closeUpOpen() would also be false with two of the
    // three still showing.
    EXPECT_FALSE(canvas.activeSelf() || anchor.activeSelf() || priceAnchor.activeSelf());
    EXPECT_FALSE(clone);
    EXPECT_FALSE(priceClone);
    EXPECT_EQ(product->productClone(), nullptr);
    product->OnGazeEnter();
    EXPECT_TRUE(shelfPrice.activeSelf());
    hold("Fire1");
    EXPECT_TRUE(closeUpOpen()) << "the close-up opens again";
}

TEST_F(ProductScene, AProductThatGoesTakesItsClonesWithIt) {
    product->OnGazeEnter();
    product->selectProduct();
    const engine::Ref<SceneObject> clone = product->productClone();
    const engine::Ref<SceneObject> priceClone = product->priceClone();
    // Destroys the component, so the fixture's raw product pointer must not be used after this.
    // The anchors belong to the scene and stay.
    s.destroy(*product);
    step();
    EXPECT_FALSE(clone);
    EXPECT_FALSE(priceClone);
    EXPECT_TRUE(s.find("ProductAnchor"));
}

TEST_F(ProductScene, TheOptionalReferencesMayBeAbsent) {
    // The first frame hid the label, so it is shown again before the reference is dropped. If it
    // is still active at the end, neither the gaze nor the exit touched it.
    shelfPrice.setActive(true);
    product->productPriceLineal.reset();
    product->ProductInfo.reset();
    product->AudioOver.reset();
    product->OnGazeEnter();
    product->selectProduct();
    EXPECT_TRUE(closeUpOpen());
    product->OnGazeExit();
    EXPECT_FALSE(closeUpOpen());
    EXPECT_TRUE(shelfPrice.activeSelf()) << "a label the product does not know is left alone";
}

TEST(ProductSelect, MissingRequirementsAreToldOnceAndNothingIsCloned) {
    engine::World world{{.consoleLog = false}};
    registerStoreTypes(world.types());
    // Captures from before the component exists, so errors from its first frame are counted too.
    engine::LogCapture log(world.log());
    auto& product = world.scene().createObject("Product").addComponent<productSelect>();
    world.step(store::test::kFrame);
    product.OnGazeEnter();
    // The direct call and the Fire1 press below are two separate attempts to select, yet each
    // error may appear once in the log.
    product.selectProduct();
    world.input().next().setButton("Fire1", true);
    world.step(store::test::kFrame);
    EXPECT_EQ(product.productClone(), nullptr);
    EXPECT_TRUE(product.gazedAt());
    // Two entries, not three: the last two literals are adjacent and join into one message.
    EXPECT_EQ(log.texts(engine::LogLevel::Error),
              (std::vector<std::string>{
                  R"(productSelect on "Product": the object has no MeshRenderer to highlight)",
                  R"(productSelect on "Product": canvasProductInfo, product, productPrice, productModel, )"
                  R"(priceModel and BuyButton must all be set)"}));
}

TEST(ProductSelect, TheBuyButtonItShowsBuysItsProduct) {
    store::test::CartScene scene;
    registerStoreTypes(scene.world.types());
    engine::Scene& s = scene.world.scene();
    SceneObject& buttonObject = s.createObject("Buy");
    buttonObject.addComponent<engine::render::MeshRenderer>();
    auto& buy = buttonObject.addComponent<buyButton>();
    buy.Cart = scene.cart;
    buy.itemModel = &s.createObject("Model");
    buy.price = 4.0f;
    SceneObject& productObject = s.createObject("Product");
    productObject.addComponent<engine::render::MeshRenderer>();
    auto& product = productObject.addComponent<productSelect>();
    // The close-up references stay unset, since showing the button needs just the gaze and this
    // test never selects.
    product.BuyButton = &buttonObject;
    scene.step();
    ASSERT_FALSE(buttonObject.activeSelf());

    product.OnGazeEnter();
    // Gives the button a frame while it is active before it is gazed at in turn.
    scene.step();
    buy.OnGazeEnter();
    scene.world.input().next().setButton("Fire2", true);
    scene.step();
    // 4.0 has an exact float form, so the price can be compared as a double without a tolerance.
    EXPECT_EQ(scene.cart->prices(), std::vector<double>{4.0});
}

TEST(ProductSelect, ASceneFileSetsEveryDesignerField) {
    engine::World world{{.consoleLog = false}};
    // The text names MeshRenderer, AudioSource and productSelect, so all three sets of types must
    // be registered before it is loaded.
    engine::render::registerRenderTypes(world.types());
    engine::audio::registerAudioTypes(world.types());
    registerStoreTypes(world.types());
    const auto result = engine::loadSceneText(world, R"({"objects": [
        {"name": "Marker"}, {"name": "Surface", "components": [{"type": "MeshRenderer"}]},
        {"name": "Sound", "components": [{"type": "AudioSource"}]},
        {"name": "Product", "components": [{"type": "MeshRenderer"}, {"type": "productSelect",
            "canvasProductInfo": "Marker", "ProductInfo": "Surface", "ProductInfoMat": null, "product": "Marker",
            "productPrice": "Marker", "productModel": "Marker", "priceModel": "Marker",
            "productPriceLineal": "Marker", "BuyButton": "Marker", "AudioOver": "Sound"}]}]})",
                                              "product.json");
    ASSERT_TRUE(result.scene) << result.error;
    const auto* product = result.scene->find("Product")->getComponent<productSelect>();
    EXPECT_TRUE(product->ProductInfo && product->AudioOver && product->BuyButton && product->productPriceLineal);
    const engine::TypeInfo* type = world.types().find("productSelect");
    // Operations are looked up by their text name, so renaming one in the registration fails here
    // even if the C++ method still works.
    for (const char* op : {"selectProduct", "OnGazeEnter", "OnGazeExit", "OnGazeTrigger"})
        EXPECT_TRUE(type->operation(op)) << op;
}
