/*
 * Turns a trigger into a cart removal by display slot.
 */
#include "store/removeItemButton.h"

namespace store {

void removeItemButton::trigger(shoppingCart& cart) {
    // removeItem checks the slot range and informing lock, but not showing.
    if (cart.showing) cart.removeItem(item);
}

}  // namespace store
