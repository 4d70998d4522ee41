/*
 * Both operations go through setAutoWalk and log only when it succeeds, so "Walk" or "Stop" means
 * the flag was really set. Repeated calls set the same value and log again.
 */
#include "navigation/cartMove.h"

#include "engine/Log.h"
#include "navigation/BehaviourLogTexts.h"

namespace navigation {

void cartMove::OnMoveUp() {
    if (setAutoWalk(true)) log().info(texts::kWalk, &object());
}

void cartMove::OnMoveStop() {
    if (setAutoWalk(false)) log().info(texts::kStop, &object());
}

bool cartMove::setAutoWalk(bool walk) {
    if (!Player) {
        log().error(texts::kCartMoveWithoutPlayer, &object());
        return false;
    }
    Player->checkAutoWalk = walk;
    return true;
}

}  // namespace navigation
