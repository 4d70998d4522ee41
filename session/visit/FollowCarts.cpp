/*
 * Moves the visit's record on to the first cart found in the scene's hierarchy.
 */
#include "session/visit/FollowCarts.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "store/shoppingCart.h"

namespace session {

void followCarts(engine::World& world, std::unique_ptr<CartRecord>& record) {
    store::shoppingCart* first = nullptr;
    for (engine::SceneObject* root : world.scene().roots())
        for (store::shoppingCart* cart : root->getComponentsInChildren<store::shoppingCart>(true)) {
            cart->pointFilePath.clear();
            if (!first) first = cart;
        }
    // The new record copies from the old one before the assignment destroys it, so the order is
    // sound.
    if (first) record = std::make_unique<CartRecord>(world, first, record.get());
}

}  // namespace session
