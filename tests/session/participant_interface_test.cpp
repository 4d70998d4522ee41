/*
 * Loads each bundled scene without graphics, asks session::participantInterface what counts as
 * interface for the scene's main camera, and checks the answer against lists of object paths. The
 * answer holds only the topmost objects, so a path is also tested through its parents: an object
 * is hidden when it or an ancestor is named.
 */
#include "session/ParticipantInterface.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/render/Camera.h"
#include "session/ScenesDirectory.h"
#include "session/Session.h"

namespace {

// The bundled scenes as a participant sees them from the head: what is named is interface, what is not is store.
TEST(ParticipantInterface, TheBundledScenesNameTheirInterfaceAndNotTheirStore) {
    // The relation runs downwards only. In Store, Player/Head/Reticle is named while Player/Head
    // is kept, so naming a child must not take its parent along.
    const struct {
        const char* scene;
        std::vector<std::string> named;   // among the objects named, with their children
        std::vector<std::string> within;  // hidden through an object named
        std::vector<std::string> kept;    // neither named nor within one
    } cases[] = {
        {"Store",
         {"Player/Cart", "Player/Panel", "Player/SectionButtons", "Player/Head/Reticle", "Player/Head/DwellRing",
          "Till", "Progress", "Results/Picture", "Results/HeatmapPlane"},
         {"Player/Cart/Buttons/Checkout/Label", "Till/Confirm"},
         {"Player/Head", "Player", "Counter/Desk", "Floor/MilkMark", "Shelves", "Results"}},
        {"Shelf", {"Player/Cart", "Player/Head/Reticle", "Till"}, {}, {"Player/Head", "Player"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        std::ostringstream out;
        std::ostringstream err;
        const auto session = session::Session::open({.scenesDirectory = session::bundledScenesDirectory(),
                                                     .graphics = session::Graphics::None},
                                                    out, err);
        ASSERT_TRUE(session && session->loadScene(c.scene)) << err.str();
        const engine::Scene& scene = session->world().scene();
        const engine::render::Camera* head = engine::render::Camera::main(scene);
        ASSERT_NE(head, nullptr);
        const auto interface = session::participantInterface(scene, *head);
        // Walks from the object up to the scene's root and stops at the first named one. A path
        // that the scene lacks returns false, which alone would satisfy the `kept` list, so the
        // expectation on null is what catches a misspelt or renamed path there.
        const auto hidden = [&](const std::string& path) {
            const engine::SceneObject* object = scene.find(path);
            EXPECT_NE(object, nullptr) << path;
            return object && std::any_of(interface.begin(), interface.end(), [object](const auto& named) {
                       for (const engine::SceneObject* o = object; o; o = o->parent())
                           if (named.get() == o) return true;
                       return false;
                   });
        };
        for (const std::string& path : c.named) {
            // A count of exactly one also rejects an object listed twice. The null test comes
            // first because the reference is made from the dereferenced pointer.
            const engine::SceneObject* object = scene.find(path);
            EXPECT_TRUE(object && std::count(interface.begin(), interface.end(), engine::Ref(*object)) == 1) << path;
        }
        for (const std::string& path : c.within) EXPECT_TRUE(hidden(path)) << path;
        for (const std::string& path : c.kept) EXPECT_FALSE(hidden(path)) << path;
    }
}

}  // namespace
