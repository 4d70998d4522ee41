#pragma once
// The next-page button of the cart's contents panel.

#include "store/GazeButton.h"

namespace store {

class sigPagButton : public GazeButton {
public:
    sigPagButton() : GazeButton(FireButtons::Fire1OrFire2) {}

protected:
    void trigger(shoppingCart& cart) override;  // the next page, while the panel is open
};

}  // namespace store
