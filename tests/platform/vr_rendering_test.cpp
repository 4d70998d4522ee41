/*
 * Checks that VR rendering is a switch held per world and on by default, and that a renderer shows
 * a mono view source while it is off. The chosen source is kept meanwhile, so the same object
 * returns when the switch goes on.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/World.h"
#include "engine/render/MonoViewSource.h"
#include "engine/render/Renderer.h"
#include "engine/render/SideBySideViewSource.h"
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

TEST(VrRenderingTest, TheRenderersViewSourceGoesMonoWithTheSwitchAndComesBackAsItWas) {
    World world({.consoleLog = false});
    render::Renderer renderer(world, headlessContext());
    std::unique_ptr<render::ViewSource> sources[] = {std::make_unique<render::SideBySideViewSource>(),
                                                     std::make_unique<render::MonoViewSource>()};
    for (auto& source : sources) {
        SCOPED_TRACE(dynamic_cast<render::MonoViewSource*>(source.get()) ? "mono" : "side by side");
        // Ownership moves to the renderer on the next line, so the address is kept for comparing.
        const render::ViewSource* chosen = source.get();
        renderer.setViewSource(std::move(source));
        setVrRenderingEnabled(world, false);
        // Even a chosen mono source gives way to a different mono object.
        EXPECT_NE(&renderer.viewSource(), chosen);
        EXPECT_NE(dynamic_cast<render::MonoViewSource*>(&renderer.viewSource()), nullptr);
        // Saving the current source again here would overwrite the chosen one with the temporary
        // mono source.
        setVrRenderingEnabled(world, false);
        setVrRenderingEnabled(world, true);
        EXPECT_EQ(&renderer.viewSource(), chosen) << "turning it off twice does not forget the source";
    }
}
