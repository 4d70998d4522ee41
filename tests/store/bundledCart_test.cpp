// The cart of the bundled store, as the scene file wires it: at every section point the items
// bought lie in the loading volume's grid, whatever float noise the character controller gives the
// player's height from frame to frame.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "navigation/Teleport.h"
#include "session/ComponentTypes.h"
#include "store/shoppingCart.h"
#include "tests/ExpectNear.h"

namespace {

using engine::Vec3;

constexpr double kCartFrame = 1.0 / 60.0;
constexpr int kItemsPerSection = 4;

class BundledCart : public ::testing::Test {
protected:
    engine::World world{{.scenesDirectory = "scenes", .consoleLog = false}};
    engine::LogCapture log{world.log()};
    store::shoppingCart* cart = nullptr;
    navigation::Teleport* teleport = nullptr;
    Vec3 firstSlot{0.0f};  // the placement marker's place in the cart before the first purchase

    void SetUp() override {
        session::registerComponentTypes(world.types());
        ASSERT_TRUE(world.scenes().loadScene("scenes/Store.json")) << testing::PrintToString(log.texts());
        cart = world.scene().find("Player/Cart")->getComponent<store::shoppingCart>();
        teleport = world.scene().find("Guide/Teleport")->getComponent<navigation::Teleport>();
        ASSERT_NE(cart, nullptr);
        ASSERT_NE(teleport, nullptr);
        firstSlot = world.scene().find("Player/Cart/Dest")->transform().localPosition();
        wait(1.0);
    }

    void wait(double seconds) {
        for (long i = 0; i < std::lround(seconds / kCartFrame); ++i) world.step(kCartFrame);
    }

    // Buys a pack standing at the player's feet, and waits for it to land.
    void buy() {
        engine::SceneObject& pack = world.scene().createObject("Pack(Clone)");
        const engine::Transform& player = world.scene().find("Player")->transform();
        pack.transform().setPosition(player.position());
        cart->Buy(&pack, 1.0f, &player);
        wait(1.1);
    }

    // The grid place of the nth item in the cart's frame: three along -x, six rows along -z, then a layer up.
    Vec3 gridPlace(int n) const {
        const int layer = n / 18;
        const int row = n % 18 / 3;
        const int column = n % 3;
        return firstSlot + Vec3{-cart->incX * static_cast<float>(column), cart->incY * static_cast<float>(layer),
                                -cart->incZ * static_cast<float>(row)};
    }
};

TEST_F(BundledCart, ItemsBoughtAtEverySectionPointLieInTheLoadingVolumesGrid) {
    using Jump = void (navigation::Teleport::*)();
    const struct {
        const char* section;
        Jump jump;
    } sections[] = {
        {"milk", &navigation::Teleport::TeleportMilk},     {"meat", &navigation::Teleport::TeleportMeal},
        {"fish", &navigation::Teleport::TeleportFish},     {"drink", &navigation::Teleport::TeleportDrink},
        {"cheese", &navigation::Teleport::TeleportCheese}, {"cereals", &navigation::Teleport::TeleportCereals},
        {"frozen", &navigation::Teleport::TeleportFrozen},
    };
    const engine::Transform& cartFrame = world.scene().find("Player/Cart")->transform();
    engine::SceneObject& capacity = *world.scene().find("Player/Cart/Capacity");
    const auto& box = *capacity.getComponent<engine::BoxCollider>();
    int bought = 0;
    for (const auto& s : sections) {
        SCOPED_TRACE(s.section);
        (teleport->*s.jump)();
        wait(4.0);
        for (int i = 0; i < kItemsPerSection; ++i) buy();
        bought += kItemsPerSection;
        ASSERT_EQ(cart->items().size(), static_cast<size_t>(bought));
        for (int n = 0; n < bought; ++n) {
            SCOPED_TRACE(n);
            const Vec3 place = cart->items()[static_cast<size_t>(n)]->transform().position();
            const Vec3 inVolume = capacity.transform().inverseTransformPoint(place) - box.center;
            EXPECT_TRUE(std::abs(inVolume.x) <= box.size.x / 2 && std::abs(inVolume.y) <= box.size.y / 2 &&
                        std::abs(inVolume.z) <= box.size.z / 2)
                << testing::PrintToString(inVolume);
            expectNear(cartFrame.inverseTransformPoint(place), gridPlace(n), 1e-4f);
        }
    }
}

}  // namespace
