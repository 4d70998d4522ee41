/*
 * Passes a trigger on to the cart only while it shows.
 */
#include "store/AntPagButton.h"

namespace store {

void AntPagButton::trigger(shoppingCart& cart) {
    if (cart.showing) cart.AntPagInfo();
}

}  // namespace store
