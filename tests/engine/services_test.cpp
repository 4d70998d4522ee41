/*
 * Checks that the world makes a service when it is first asked for, keeps the same one across a
 * scene change, and still offers it while its last scene is torn down.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Scene.h"
#include "engine/World.h"

using namespace engine;

namespace {

struct Tally {
    int count = 0;
};

// Counts into the world's tally when it goes.
struct CountsWhenDestroyed : Component {
    void destroyed() override { ++world().services().get<Tally>().count; }
};

}  // namespace

TEST(Services, AServiceIsMadeOnFirstUseAndKeptAcrossScenes) {
    World world{{.consoleLog = false}};
    // find only looks, so it gives null until get has made the service.
    EXPECT_EQ(world.services().find<Tally>(), nullptr);
    Tally& tally = world.services().get<Tally>();
    world.replaceScene(std::make_unique<Scene>(world, "Next"));
    EXPECT_EQ(&world.services().get<Tally>(), &tally);
    EXPECT_EQ(world.services().find<Tally>(), &tally);
}

TEST(Services, ComponentsReachThemWhileTheWorldEnds) {
    auto world = std::make_unique<World>(WorldOptions{.consoleLog = false});
    world->scene().createObject("Counter").addComponent<CountsWhenDestroyed>();
    world->scene().createObject("Counter").addComponent<CountsWhenDestroyed>();
    world->replaceScene(std::make_unique<Scene>(*world, "Next"));
    EXPECT_EQ(world->services().get<Tally>().count, 2);
    // Still alive when the world is reset, so its destroyed hook calls get in the middle of the
    // world's own destruction.
    world->scene().createObject("Counter").addComponent<CountsWhenDestroyed>();
    world.reset();  // under the sanitizers, a service gone before the scene is a use after free
}
