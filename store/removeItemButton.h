#pragma once
// The remove button of one display slot of the cart's contents panel.

#include "store/GazeButton.h"

namespace store {

class removeItemButton : public GazeButton {
public:
    removeItemButton() : GazeButton(FireButtons::Fire1OrFire2) {}

    int item = 0;  // the display slot, 1 to 6 (Item1 … Item6 of the cart)

protected:
    void trigger(shoppingCart& cart) override;  // removes the item of slot `item` while the panel is open
};

}  // namespace store
