// Checkout at the till and the end of the visit of shoppingCart.

#include "store/shoppingCart.h"

namespace store {

void shoppingCart::CompletedCashOut() {}

void shoppingCart::CancelCashOut() {}

void shoppingCart::Finish() {}

}  // namespace store
