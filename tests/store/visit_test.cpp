// A whole store visit driven the way a participant drives it: the head pose turns the head camera
// onto an object, and "Fire1" is pressed and released there. The scene comes from a scene file, so
// the wiring of references and event bindings is exercised along with the components.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/MathTypes.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/TextLabel.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "platform/EventSystem.h"
#include "session/ComponentTypes.h"
#include "store/shoppingCart.h"
#include "tests/ExpectNear.h"
#include "tests/ScratchFolder.h"
#include "tests/render/HeadlessContext.h"
#include "tests/store/ScopedLocale.h"

namespace {

using engine::Vec3;

constexpr double kFrame = 0.1;
constexpr const char* kSceneFile = "tests/store/data/VisitStore.json";

// Places the scene file lays out; the cart's first slot is its Dest marker.
const Vec3 kFirstSlot{1.5f, 0.45f, 0.8f};
const Vec3 kSecondSlot{1.5f - 0.1563f, 0.45f, 0.8f};
const Vec3 kMilkPoint{0.0f, 0.0f, -2.0f};
const Vec3 kTillPoint{0.0f, 0.0f, -8.0f};
const Vec3 kTillFirstPlace{0.5f, 1.0f, -10.0f};

class StoreVisit : public HeadlessContextTest {
protected:
    ScratchFolder scratch{"visit"};
    store::test::ScopedLocale locale{"C"};  // the totals show plain numbers with two decimals
    engine::World world{{.scenesDirectory = "scenes", .consoleLog = false}};
    engine::render::Renderer renderer{world, context()};
    engine::LogCapture log{world.log()};
    store::shoppingCart* cart = nullptr;

    void SetUp() override {
        HeadlessContextTest::SetUp();
        session::registerComponentTypes(world.types());
        ASSERT_TRUE(world.scenes().loadScene(kSceneFile)) << testing::PrintToString(log.texts());
        engine::SceneObject* cartObject = find("Cart");
        ASSERT_NE(cartObject, nullptr);
        cart = cartObject->getComponent<store::shoppingCart>();
        ASSERT_NE(cart, nullptr);
        // Keeps the saved samples out of the source tree.
        cart->pointFilePath = (scratch.path() / "PlayerPoints.txt").string();
        wait(0.5);
    }

    engine::SceneObject* find(const std::string& path) const { return world.scene().find(path); }
    Vec3 positionOf(const std::string& path) const { return find(path)->transform().position(); }

    void wait(double seconds) {
        for (long i = 0; i < std::lround(seconds / kFrame); ++i) world.step(kFrame);
    }

    // Turns the head onto the object and checks that the gaze then rests on it.
    void look(const std::string& path) {
        const Vec3 d = positionOf(path) - positionOf("Player/Head");
        constexpr float toDegrees = 180.0f / std::numbers::pi_v<float>;
        const float yaw = std::atan2(d.x, d.z) * toDegrees;
        const float pitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * toDegrees;
        world.input().next().headPose = engine::quatFromEuler({pitch, yaw, 0.0f});
        world.step(kFrame);  // the head takes the pose at the end of this frame
        world.step(kFrame);  // the gaze is cast along it
        const auto* events = find("EventSystem")->getComponent<platform::EventSystem>();
        const engine::SceneObject* hit = events->gazeRaycast().object.get();
        ASSERT_EQ(hit ? hit->path() : "nothing", path) << "the gaze misses " << path;
    }

    void press() {
        world.input().next().setButton("Fire1", true);
        world.step(kFrame);
        world.input().next().setButton("Fire1", false);
        world.step(kFrame);
    }

    void lookAndPress(const std::string& path) {
        look(path);
        if (HasFatalFailure()) return;
        press();
    }

    std::string text(const std::string& path) const { return find(path)->getComponent<engine::TextLabel>()->text; }
    bool active(const std::string& path) const { return find(path)->activeInHierarchy(); }
    Vec3 item(size_t index) const { return cart->items().at(index)->transform().position(); }
};

constexpr float kPlaceTolerance = 1e-3f;  // a visit's places come out of many frames of movement

TEST_F(StoreVisit, AParticipantShopsChecksOutAndSeesTheHeatmap) {
    // Selecting a product opens its close-up; its buy button, shown while the product is looked at,
    // puts a clone into the cart.
    lookAndPress("Shelves/Milk");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(active("CloseUp/MilkShown"));
    EXPECT_EQ(find("CloseUp/MilkShown")->transform().childCount(), 1);
    lookAndPress("Shelves/Milk/Buy");
    ASSERT_FALSE(HasFatalFailure());
    wait(1.2);
    lookAndPress("Shelves/Meat");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(active("CloseUp/MilkShown"));
    EXPECT_TRUE(active("CloseUp/MeatShown"));
    lookAndPress("Shelves/Meat/Buy");
    ASSERT_FALSE(HasFatalFailure());
    wait(1.2);
    ASSERT_EQ(cart->items().size(), 2u);
    EXPECT_EQ(text("Cart/Items"), "Items:2");
    EXPECT_EQ(text("Cart/Price"), "Total:3.75");
    EXPECT_EQ(text("Till/Items"), "Items:2");
    EXPECT_EQ(text("Till/Price"), "Total:3.75");
    expectNear(item(0), kFirstSlot, kPlaceTolerance);
    expectNear(item(1), kSecondSlot, kPlaceTolerance);

    // The contents panel shows both items at their slots; the first one is removed there.
    lookAndPress("CartButtons/Contents");
    ASSERT_FALSE(HasFatalFailure());
    wait(1.2);
    EXPECT_FALSE(active("CartButtons/Checkout"));
    expectNear(item(0), positionOf("Panel/Item1") + Vec3(0.08f, 0.08f, 0.0f), kPlaceTolerance);
    expectNear(item(1), positionOf("Panel/Item2") + Vec3(0.08f, 0.08f, 0.0f), kPlaceTolerance);
    lookAndPress("Panel/Item1/Remove");
    ASSERT_FALSE(HasFatalFailure());
    wait(1.2);
    ASSERT_EQ(cart->items().size(), 1u);
    EXPECT_EQ(text("Cart/Items"), "Items:1");
    EXPECT_EQ(text("Cart/Price"), "Total:2.25");
    EXPECT_EQ(text("Till/Price"), "Total:2.25");
    expectNear(item(0), positionOf("Panel/Item1") + Vec3(0.08f, 0.08f, 0.0f), kPlaceTolerance);
    EXPECT_FALSE(active("Panel/Item2"));
    lookAndPress("CartButtons/Contents");
    ASSERT_FALSE(HasFatalFailure());
    wait(1.2);
    EXPECT_TRUE(active("CartButtons/Checkout"));
    EXPECT_FALSE(active("Panel/Item1"));
    // The item left after the removal goes back to the place it was bought into.
    expectNear(item(0), kSecondSlot, kPlaceTolerance);

    // The section panel opens from its button on the cart; a section button carries the player there.
    EXPECT_FALSE(active("Sections/Milk"));
    lookAndPress("CartButtons/Sections");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(active("Sections/Milk"));
    EXPECT_TRUE(active("Sections/Meat"));
    wait(1.1);  // the panel's lock would keep the section buttons shown
    lookAndPress("Sections/Milk");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(active("Sections/Milk"));
    wait(2.5);
    expectNear(positionOf("Player"), kMilkPoint, kPlaceTolerance);

    // Checkout carries the player and the items to the till; cancel puts the items back into the cart.
    lookAndPress("CartButtons/Checkout");
    ASSERT_FALSE(HasFatalFailure());
    wait(1.5);
    EXPECT_FALSE(active("Shelves"));
    EXPECT_TRUE(active("Till"));
    expectNear(positionOf("Player"), kTillPoint, kPlaceTolerance);
    expectNear(item(0), kTillFirstPlace, kPlaceTolerance);
    lookAndPress("Till/Cancel");
    ASSERT_FALSE(HasFatalFailure());
    wait(1.2);
    EXPECT_TRUE(active("Shelves"));
    EXPECT_FALSE(active("Till"));
    expectNear(item(0), kFirstSlot, kPlaceTolerance);
    expectNear(positionOf("Player"), kTillPoint, kPlaceTolerance);  // cancelling does not carry the player back

    lookAndPress("CartButtons/Checkout");
    ASSERT_FALSE(HasFatalFailure());
    wait(1.5);
    EXPECT_TRUE(active("Till"));
    expectNear(item(0), kTillFirstPlace, kPlaceTolerance);
    lookAndPress("Till/Confirm");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(active("Progress"));
    wait(1.5);
    EXPECT_FALSE(active("Progress"));
    EXPECT_FALSE(active("Till"));
    expectNear(item(0), kFirstSlot, kPlaceTolerance);

    EXPECT_EQ(log.texts(engine::LogLevel::Info),
              (std::vector<std::string>{"Buy", "Buy", "0", "Completed", "Cancel", "Completed", "Finish"}));
    EXPECT_EQ(log.texts(engine::LogLevel::Error), std::vector<std::string>{});
    EXPECT_TRUE(std::filesystem::exists(scratch.path() / "PlayerPoints.txt"));

    // The samples were all taken near the player's starting spot and the milk section, which the floor
    // plan maps onto one row in the right part of the image; the far corner stays clear.
    ASSERT_TRUE(active("HeatmapPlane"));
    auto* plane = find("HeatmapPlane")->getComponent<engine::render::MeshRenderer>();
    const std::shared_ptr<engine::render::Texture> image = plane->sharedMaterial().mainTexture();
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->width(), 256);
    ASSERT_EQ(image->height(), 256);
    const auto pixels = image->getPixels();
    const auto alphaAt = [&](int x, int y) { return pixels[static_cast<size_t>(y * image->width() + x)].a; };
    EXPECT_GT(alphaAt(240, 128), 0);  // the starting spot, (0, 0, 0)
    EXPECT_GT(alphaAt(229, 128), 0);  // the milk section, (0, 0, -2)
    EXPECT_EQ(alphaAt(10, 10), 0);
}

}  // namespace
