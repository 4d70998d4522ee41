/*
 * Gates the press on the open panel, which SigPagInfo itself doesn't check.
 */
#include "store/sigPagButton.h"

namespace store {

void sigPagButton::trigger(shoppingCart& cart) {
    if (cart.showing) cart.SigPagInfo();
}

}  // namespace store
