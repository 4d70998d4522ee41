#pragma once
// The contents button on the cart: opens the contents panel, or closes it when it is open.

#include "store/GazeButton.h"

namespace store {

class infoButton : public GazeButton {
public:
    infoButton() : GazeButton(FireButtons::Fire1OrFire2) {}

protected:
    void trigger(shoppingCart& cart) override;  // toggles the contents panel
};

}  // namespace store
