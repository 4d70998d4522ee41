/*
 * Hands each trigger straight to the cart, with no condition here.
 */
#include "store/CartOutOKButton.h"

namespace store {

void CartOutOKButton::trigger(shoppingCart& cart) { cart.Finish(); }

}  // namespace store
