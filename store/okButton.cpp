#include "store/okButton.h"

namespace store {

void okButton::trigger(shoppingCart& cart) {
    cart.CompletedCashOut();
}

void okButton::OnGazeTriggerCancel() {
    if (Cart) Cart->CancelCashOut();
}

}  // namespace store
