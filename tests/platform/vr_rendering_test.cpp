/*
 * Turns VR rendering off and on for one world and watches the effect on that world and its
 * renderer. The switch overrides the renderer's own VR mode while it is off and hands that mode
 * back afterwards, whichever it was.
 */
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/render/Renderer.h"
#include "platform/VrRendering.h"
#include "tests/render/HeadlessContext.h"

using namespace engine;
using platform::setVrRenderingEnabled;
using platform::vrRenderingEnabled;

TEST(VrRenderingSwitchTest, IsOnUntilTurnedOffAndBelongsToItsWorld) {
    World world({.consoleLog = false});
    World other({.consoleLog = false});
    EXPECT_TRUE(vrRenderingEnabled(world));
    setVrRenderingEnabled(world, false);
    EXPECT_FALSE(vrRenderingEnabled(world));
    EXPECT_TRUE(vrRenderingEnabled(other));
    setVrRenderingEnabled(world, true);
    EXPECT_TRUE(vrRenderingEnabled(world));
}

TEST(VrRenderingTest, TheRenderersVrModeGoesOffWithTheSwitchAndComesBackAsItWas) {
    World world({.consoleLog = false});
    render::Renderer renderer(world, headlessContext());
    for (bool mode : {true, false}) {
        SCOPED_TRACE(mode ? "VR mode on" : "VR mode off");
        renderer.setVrEnabled(mode);
        setVrRenderingEnabled(world, false);
        EXPECT_FALSE(renderer.vrEnabled());
        // If this second call saved the mode again, it would save the false already forced on the
        // renderer, and the round that began with true would end with false.
        setVrRenderingEnabled(world, false);
        setVrRenderingEnabled(world, true);
        EXPECT_EQ(renderer.vrEnabled(), mode) << "turning it off twice does not forget the mode";
    }
}
