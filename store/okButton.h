#pragma once
// The checkout button on the cart, which also serves as the cancel button at the till: the
// trigger starts the till step, and the scene binds the cancel button's click to OnGazeTriggerCancel.

#include "store/GazeButton.h"

namespace store {

class okButton : public GazeButton {
public:
    okButton() : GazeButton(FireButtons::Fire1OrFire2) {}

    void OnGazeTriggerCancel();  // leaves the till and goes back to shopping

protected:
    void trigger(shoppingCart& cart) override;  // starts the till step
};

}  // namespace store
