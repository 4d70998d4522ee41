// The bundled store as the participant and the floor plan see it: a section jump sets the
// participant down facing the section's shelf, the floor marks read the right way round, every price label shows past
// its product's buy button, nothing stands in the store without a use, and a pointer teleport never sets the player
// into a shelf.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include <glm/geometric.hpp>
#include <vector>

#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/TextLabel.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "navigation/PointerTeleport.h"
#include "session/ComponentTypes.h"
#include "session/visit/VisitPlayer.h"
#include "session/visit/VisitScript.h"
#include "store/ProductPack.h"
#include "store/shoppingCart.h"
#include "tests/ExpectNear.h"
#include "tests/render/HeadlessContext.h"

namespace {

using engine::Vec3;

constexpr float kEyeHeight = 1.7f;

class StoreScene : public HeadlessContextTest {
protected:
    engine::World world{{.scenesDirectory = "scenes", .consoleLog = false}};
    engine::render::Renderer renderer{world, context()};
    engine::LogCapture log{world.log()};

    void SetUp() override {
        HeadlessContextTest::SetUp();
        renderer.drawFrames = false;
        session::registerComponentTypes(world.types());
        ASSERT_TRUE(world.scenes().loadScene("Store")) << testing::PrintToString(log.texts());
        world.step(0.02);
    }

    // Plays the script in the scene as it stands.
    void visit(const std::string& script) {
        auto player = std::make_unique<session::visit::VisitPlayer>(
            world, session::visit::VisitScript::parse(script, "store scene visit"), 30);
        session::visit::VisitPlayer& steps = *player;
        world.input().setSource(std::move(player));
        while (!steps.finished()) world.step(steps.nextFrameSeconds());
    }

    engine::SceneObject& find(const std::string& path) const {
        engine::SceneObject* found = world.scene().find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
};

// The jump keeps the participant's facing, and the store stands so that the facing they came in
// with, the head at rest, looks straight at every section's shelf.
TEST_F(StoreScene, EverySectionJumpLandsFacingTheSectionsShelf) {
    for (const char* section : {"Milk", "Meat", "Fish", "Cheese", "Drink", "Frozen", "Cereals"}) {
        SCOPED_TRACE(section);
        visit(std::string(
                  "wait 1.1\nlook Player/Cart/Buttons/Sections\npress Fire1\nwait 1.1\nlook Player/SectionButtons/") +
              section + "\npress Fire1\nturn 0 0\nwait 3\n");
        const engine::Transform& head = engine::render::Camera::main(world.scene())->transform();
        expectNear(find("Player").transform().position(),
                   find(std::string("Points/") + section).transform().position());
        // A section's shelf front faces along the section's -z, towards whoever stands before it.
        const Vec3 intoShelf = find(std::string("Shelves/") + section).transform().forward();
        const Vec3 facing = glm::normalize(Vec3(head.forward().x, 0.0f, head.forward().z));
        EXPECT_GT(glm::dot(facing, intoShelf), std::cos(3.0f * std::numbers::pi_v<float> / 180.0f));
        const auto hit = world.physics().raycast({head.position(), facing});
        ASSERT_TRUE(hit);
        EXPECT_TRUE(hit->object().transform().isChildOf(find(std::string("Shelves/") + section).transform()))
            << hit->object().name();
    }
}

// Walked up to a shelf, the participant stops with the cart before it, and the contents panel and
// the section panel, which ride ahead of the cart, come in to stand before the shelf too.
TEST_F(StoreScene, WalkedUpToAShelfTheCartAndThePanelsStayBeforeIt) {
    visit(
        "wait 1.1\nlook Player/Cart/Buttons/Sections\npress Fire1\nwait 1.1\nlook Player/SectionButtons/Fish\n"
        "press Fire1\nturn 0 0\nwait 3\nwalk 3\nlook Player/Cart/Buttons/Contents\npress Fire1\nturn 0 -30\n"
        "wait 1.3\nlook Player/Cart/Buttons/Sections\npress Fire1\nturn 0 -30\nwait 1.1\n");
    const engine::Transform& fish = find("Shelves/Fish").transform();
    // How far a point stands out before the shelf's front (the packs' front faces).
    const auto before = [&](const std::string& path) {
        const Vec3 front = fish.position() - fish.forward() * 0.22f;
        return glm::dot(find(path).transform().position() - front, -fish.forward());
    };
    EXPECT_LT(before("Player"), 1.5f);  // the walk went up to the shelf
    EXPECT_GT(before("Player/Cart/Front"), 0.0f);
    ASSERT_TRUE(find("Player/Cart").getComponent<store::shoppingCart>()->showing);
    EXPECT_GT(before("Player/Panel"), 0.05f);
    ASSERT_TRUE(find("Player/SectionButtons/Fish").activeInHierarchy());
    EXPECT_GT(before("Player/SectionButtons"), 0.05f);
}

// A mark is read from above: its text runs across the floor plan from left to right, or up it, and
// its letters stand upright, never upside down or mirrored.
TEST_F(StoreScene, TheFloorMarksReadTheRightWayRoundOnTheFloorPlan) {
    const engine::Transform& plan = find("FloorPlanCamera").transform();
    for (const engine::TextLabel* mark : find("Floor").getComponentsInChildren<engine::TextLabel>()) {
        const engine::Transform& at = mark->transform();
        SCOPED_TRACE(mark->object().name());
        EXPECT_GT(glm::dot(at.forward(), plan.forward()), 0.99f);  // its front faces the camera
        EXPECT_GT(glm::dot(at.right(), plan.right()), -0.01f);
        EXPECT_GT(glm::dot(at.up(), plan.up()), -0.01f);
    }
}

// From where the section teleport sets the participant down, the line of sight to each price label
// passes no buy button: the button stands clear of the label it would hide. The other sections are walked to.
TEST_F(StoreScene, EveryPriceLabelShowsPastItsBuyButton) {
    int products = 0;
    for (store::ProductPack* pack : find("Shelves").getComponentsInChildren<store::ProductPack>()) {
        engine::SceneObject& product = pack->object();
        const std::string section = product.parent()->name();
        if (world.scene().find("Points/" + section) == nullptr) continue;
        SCOPED_TRACE(section + "/" + product.name());
        engine::SceneObject& buy = find("Shelves/" + section + "/" + product.name() + "/Buy");
        buy.setActive(true);
        const Vec3 eye = find("Points/" + section).transform().position() + Vec3(0.0f, kEyeHeight, 0.0f);
        const Vec3 label =
            find("Shelves/" + section + "/" + product.name() + "/PriceLabel/Card").transform().position();
        const float distance = glm::length(label - eye);
        const auto hit = world.physics().raycast({eye, (label - eye) / distance}, distance);
        EXPECT_TRUE(!hit || &hit->object() != &buy);
        buy.setActive(false);
        ++products;
    }
    EXPECT_EQ(products, 63);
}

// The section teleport's own object carries the section jumps, which the section buttons call; it
// is neither drawn nor a gaze target in a study's store.
TEST_F(StoreScene, TheSectionTeleportIsNeitherSeenNorLookedAt) {
    engine::SceneObject& guide = find("Guide");
    for (const auto* shown : guide.getComponentsInChildren<engine::render::MeshRenderer>(true))
        EXPECT_FALSE(shown->isEnabled()) << shown->object().name();
    EXPECT_TRUE(guide.getComponentsInChildren<engine::Collider>(true).empty());
}

// A pointer teleport aimed at an end cap's face leaves the player where it stood; aimed at the floor
// before it, it sets the player there, and the character controller keeps it there.
TEST_F(StoreScene, APointerTeleportLandsOnTheFloorAndNeverInAnEndCap) {
    engine::SceneObject& player = find("Player");
    engine::SceneObject& marker = world.scene().createObject("Marker");
    marker.addComponent<engine::render::Light>();
    engine::SceneObject& pointer = world.scene().createObject("Pointer");
    auto& teleport = pointer.addComponent<navigation::PointerTeleport>();
    teleport.parent = player;
    teleport.targetIndicator = marker;

    const engine::Transform& cap = find("Shelves/EndCap1RightStart").transform();
    const Vec3 outwards = -cap.forward();
    const Vec3 face = cap.position() + outwards * 0.5f + Vec3(0.0f, 1.2f, 0.0f);
    const Vec3 floor = cap.position() + outwards * 3.0f;
    const struct {
        const char* name;
        Vec3 target;
        bool lands;
    } cases[] = {{"the end cap's face", face, false}, {"the floor before it", floor, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec3 start = player.transform().position();
        pointer.transform().setPosition(face + outwards * 4.0f);
        pointer.transform().lookAt(c.target);
        world.input().next().setButton("Fire2", true);
        world.step(0.02);
        world.input().next().setButton("Fire2", false);
        for (int i = 0; i < 50; ++i) world.step(0.02);
        const Vec3 at = player.transform().position();
        const Vec3 expected = c.lands ? c.target : start;
        EXPECT_LT(glm::length(Vec3(at.x - expected.x, 0.0f, at.z - expected.z)), 0.05f);
    }
}

}  // namespace
