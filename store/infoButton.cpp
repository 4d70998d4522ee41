/*
 * Toggles the contents panel according to the cart's showing flag.
 */
#include "store/infoButton.h"

namespace store {

void infoButton::trigger(shoppingCart& cart) {
    if (cart.showing)
        cart.HideInfo();
    else
        cart.ShowInfo();
}

}  // namespace store
