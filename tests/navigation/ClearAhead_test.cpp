/*
 * Checks how far a panel carried ahead of a rig comes in when a collider stands in its way. A step
 * changes only the panel's local z, which stays between the nearest place allowed and the place it
 * was given. Walls are set in world coordinates or hung on the rig, which decides whether they
 * count.
 */
#include "navigation/ClearAhead.h"

#include <gtest/gtest.h>

#include "engine/BoxCollider.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "tests/ExpectNear.h"

namespace {

using engine::Vec3;

// A rig at the origin facing +z with a panel 1.5 m ahead at 1.45 m, 2 m wide, and a wall to walk up to.
struct ClearAheadTest : ::testing::Test {
    static constexpr Vec3 kPlace{0.0f, 1.45f, 1.5f};

    engine::World world{{.consoleLog = false}};
    engine::Scene& scene = world.scene();
    engine::SceneObject& rig = scene.createObject("Rig");
    engine::SceneObject& panel = scene.createObject("Panel");
    engine::SceneObject& wall = scene.createObject("Wall");
    navigation::ClearAhead& clear = panel.addComponent<navigation::ClearAhead>();

    ClearAheadTest() {
        panel.transform().setParent(&rig.transform());
        panel.transform().setLocalPosition(kPlace);
        clear.halfWidth = 1.0f;
        clear.below = 0.5f;
        clear.nearest = 1.0f;
        wall.addComponent<engine::BoxCollider>().size = {0.4f, 0.4f, 0.2f};
    }
};

TEST_F(ClearAheadTest, ThePanelComesInBeforeWhatStandsAheadAndGoesBackWhenItIsGone) {
    // The panel stops 0.1 m before the near face: a wall at z = 1.3 has its face at 1.2, so the
    // panel goes to 1.1. At 0.8 that would give 0.6, and nearest holds it at 1.0. The low wall
    // reaches up to y = 1.2 and the panel's range down to 0.95, so they overlap.
    const struct {
        const char* name;
        Vec3 wall;  // the wall's middle; its near face is 0.1 m nearer
        float panelZ;
    } cases[] = {
        {"nothing within reach", {0.0f, 1.45f, 3.0f}, 1.5f},
        {"a wall at the panel's height", {0.0f, 1.45f, 1.3f}, 1.1f},
        {"a wall below it, before its right end", {0.95f, 1.0f, 1.3f}, 1.1f},
        {"a wall just beyond the margin", {0.0f, 1.45f, 1.65f}, 1.45f},
        {"a wall closer than the nearest place", {0.0f, 1.45f, 0.8f}, 1.0f},
        {"a wall beside the panel's ends", {1.3f, 1.45f, 1.3f}, 1.5f},
    };
    // The cases share one panel, so the last one also shows it going from 1.0 back to 1.5 in a
    // single step.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wall.transform().setPosition(c.wall);
        world.step(0.02);
        expectNear(panel.transform().localPosition(), {kPlace.x, kPlace.y, c.panelZ});
    }
}

TEST_F(ClearAheadTest, TheRigsOwnCollidersAndItsTurnCount) {
    // The same place made the panel come in to 1.1 in the test above; as a child of the rig the
    // wall no longer counts.
    wall.transform().setParent(&rig.transform());
    wall.transform().setLocalPosition({0.0f, 1.45f, 1.3f});
    world.step(0.02);
    expectNear(panel.transform().localPosition(), kPlace);  // the rig's own: the cart, the panel's buttons

    engine::SceneObject& shelf = scene.createObject("Shelf");
    shelf.addComponent<engine::BoxCollider>().size = {0.2f, 0.4f, 0.4f};
    // The near face is at x = 1.2, which gives 1.1 once the rig faces that way.
    shelf.transform().setPosition({1.3f, 1.45f, 0.0f});
    rig.transform().setEulerAngles({0.0f, 90.0f, 0.0f});  // now facing +x
    world.step(0.02);
    expectNear(panel.transform().localPosition(), {kPlace.x, kPlace.y, 1.1f});
}

}  // namespace
