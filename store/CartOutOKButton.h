#pragma once
// The confirmation button at the till: ends the visit.

#include "store/GazeButton.h"

namespace store {

class CartOutOKButton : public GazeButton {
public:
    CartOutOKButton() : GazeButton(FireButtons::Fire1OrFire2) {}

protected:
    void trigger(shoppingCart& cart) override;  // ends the visit
};

}  // namespace store
