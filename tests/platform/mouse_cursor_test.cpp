/*
 * Takes one cursor through being enabled, disabled, hidden and left behind by a change of scene,
 * and asks the world after each change whether a cursor is wanted.
 */
#include "platform/MouseCursor.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Scene.h"
#include "engine/World.h"

namespace {

TEST(MouseCursor, IsWantedWhileAnEnabledOneStandsOnAnActiveObject) {
    engine::World world({.consoleLog = false});
    EXPECT_FALSE(platform::MouseCursor::wanted(world));
    engine::SceneObject& holder = world.scene().createObject("Pointer");
    platform::MouseCursor& cursor = holder.addComponent<platform::MouseCursor>();
    world.step(0.1);
    EXPECT_TRUE(platform::MouseCursor::wanted(world));
    cursor.setEnabled(false);
    EXPECT_FALSE(platform::MouseCursor::wanted(world));
    cursor.setEnabled(true);
    holder.setActive(false);
    EXPECT_FALSE(platform::MouseCursor::wanted(world)) << "an inactive object asks for nothing";
    // Active again, so the next answer results from the change of scene alone. Do not use holder
    // or cursor after it.
    holder.setActive(true);
    world.replaceScene(std::make_unique<engine::Scene>(world, "Next"));
    EXPECT_FALSE(platform::MouseCursor::wanted(world)) << "a cursor goes with its scene";
}

}  // namespace
