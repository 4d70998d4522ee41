#pragma once
// A product's buy button, shown while the product is looked at: the trigger clones the product's
// model where the model's own pose puts it and hands the clone to the cart, which flies it from the
// button into its next free place. Only a held "Fire2" buys from the per-frame step, and not while
// an item is still flying into the cart.

#include "engine/SceneObject.h"
#include "store/GazeButton.h"

namespace store {

class buyButton : public GazeButton {
public:
    buyButton() : GazeButton(FireButtons::Fire2Only) {}

    engine::Ref<engine::SceneObject> itemModel;  // the product model cloned into the cart
    double price = 1.0;  // a double holds every price to the cent; a float does not above 131,072

    engine::SceneObject* lastClone() const { return objInst.get(); }  // null once the cart destroyed it

protected:
    bool mayActWhileHeld(const shoppingCart& cart) const override { return !cart.isBuying; }
    void trigger(shoppingCart& cart) override;  // clones itemModel and buys the clone at price
    void reportMissingRequirements() const override;

private:
    engine::Ref<engine::SceneObject> objInst;
};

}  // namespace store
