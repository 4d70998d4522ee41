#pragma once
// The previous-page button of the cart's contents panel.

#include "store/GazeButton.h"

namespace store {

class AntPagButton : public GazeButton {
public:
    AntPagButton() : GazeButton(FireButtons::Fire1OrFire2) {}

protected:
    void trigger(shoppingCart& cart) override;  // the previous page, while the panel is open
};

}  // namespace store
