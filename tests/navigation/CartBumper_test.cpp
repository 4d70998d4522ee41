/*
 * Checks that a rig pushing a cart is held back by a shelf before the cart runs into it. Each test
 * gets a fresh scene from the fixture and places the shelf in world coordinates. One test walks
 * under the input controller until the rig stops; the other writes the motor's input by hand,
 * steps once and reads back what is left of it.
 */
#include "navigation/CartBumper.h"

#include <gtest/gtest.h>

#include "engine/BoxCollider.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "navigation/FPSInputController.h"
#include "platform/CharacterController.h"
#include "platform/CharacterMotor.h"
#include "tests/ExpectNear.h"

namespace {

using engine::Vec3;

// A rig facing +z on a floor, its cart 1.1 m long ahead of it, and a shelf to push it against.
struct CartBumperTest : ::testing::Test {
    engine::World world{{.consoleLog = false}};
    engine::Scene& scene = world.scene();
    engine::SceneObject& floor = scene.createObject("Floor");
    engine::SceneObject& rig = scene.createObject("Rig");
    engine::SceneObject& cart = scene.createObject("Cart");
    engine::SceneObject& shelf = scene.createObject("Shelf");
    platform::CharacterMotor* motor = nullptr;

    CartBumperTest() {
        // One unit high and centred at y = -0.5, the floor has its top at y = 0.
        floor.addComponent<engine::BoxCollider>().size = {40.0f, 1.0f, 40.0f};
        floor.transform().setPosition({0.0f, -0.5f, 0.0f});
        rig.addComponent<platform::CharacterController>().radius = 0.3f;
        motor = &rig.addComponent<platform::CharacterMotor>();
        rig.addComponent<navigation::CartBumper>();
        cart.transform().setParent(&rig.transform());
        cart.transform().setLocalPosition({0.0f, 0.45f, 0.6f});
        cart.addComponent<engine::BoxCollider>().size = {0.5f, 0.3f, 1.0f};
        shelf.addComponent<engine::BoxCollider>().size = {3.0f, 2.0f, 0.4f};
    }
};

TEST_F(CartBumperTest, TheForwardWalkStopsWithTheCartBeforeTheShelf) {
    shelf.transform().setPosition({0.0f, 1.0f, 4.0f});  // its face at z = 3.8
    rig.addComponent<navigation::FPSInputController>().checkAutoWalk = true;
    // Four seconds of walking. The checks then bound the rig from both sides: z below 2.7 keeps
    // the cart's front before the shelf, z above 2.4 shows that it did walk up.
    for (int i = 0; i < 120; ++i) world.step(1.0 / 30.0);
    const float cartFront = rig.transform().position().z + 0.6f + 0.5f;
    EXPECT_LT(cartFront, 3.8f);
    EXPECT_GT(rig.transform().position().z, 3.8f - 1.3f - 0.1f);  // it walked right up to the reach
}

TEST_F(CartBumperTest, OnlyTheForwardPartOfTheMoveIsTakenOut) {
    // With the rig at the origin, a shelf at z = 1.2 has its face at 1.0 and blocks; at 1.7 the
    // face is at 1.5, past the reach of 1.3. At x = 1.9 the shelf begins at x = 0.4, clear of the
    // cart's side at 0.25.
    const struct {
        const char* name;
        Vec3 shelf;
        Vec3 input;
        Vec3 kept;
    } cases[] = {
        {"blocked: sideways stays", {0.0f, 1.0f, 1.2f}, {0.6f, 0.0f, 0.8f}, {0.6f, 0.0f, 0.0f}},
        {"blocked: back stays", {0.0f, 1.0f, 1.2f}, {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, -1.0f}},
        {"beyond the reach", {0.0f, 1.0f, 1.7f}, {0.6f, 0.0f, 0.8f}, {0.6f, 0.0f, 0.8f}},
        {"beside the cart", {1.9f, 1.0f, 1.2f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shelf.transform().setPosition(c.shelf);
        motor->inputMoveDirection = c.input;
        world.step(0.02);
        expectNear(motor->inputMoveDirection, c.kept);
        // The step may have moved the rig, and the next case counts its distances from the origin.
        rig.transform().setPosition({0.0f, 0.0f, 0.0f});
    }
}

}  // namespace
