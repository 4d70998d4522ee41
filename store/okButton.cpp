/*
 * Forwards trigger and cancel to the cart's checkout operations.
 */
#include "store/okButton.h"

namespace store {

void okButton::trigger(shoppingCart& cart) { cart.CompletedCashOut(); }

// Cancelling reports first, so the cart's own events follow.
void okButton::OnGazeTriggerCancel() {
    if (!Cart) return;
    reportTrigger(ButtonCall::Cancel);
    Cart->CancelCashOut();
}

}  // namespace store
