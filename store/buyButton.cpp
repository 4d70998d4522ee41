/*
 * Each trigger makes a fresh clone for the cart to own, while objInst only refers to the latest
 * one; without an itemModel nothing is bought and the gap is logged.
 */
#include "store/buyButton.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "store/StoreLogTexts.h"

namespace store {

void buyButton::trigger(shoppingCart& cart) {
    if (!itemModel) return;
    objInst = &scene().clone(*itemModel);
    cart.Buy(objInst.get(), price, &transform());
}

void buyButton::reportMissingRequirements() const {
    GazeButton::reportMissingRequirements();
    if (!itemModel) log().error(fmt::format(fmt::runtime(log_texts::kNoItemModel), object().path()), &object());
}

}  // namespace store
