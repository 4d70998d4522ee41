/*
 * Switches the player's automatic walk through one flag on its input controller; the log line is
 * written only when there was a Player to take the change.
 */
#include "navigation/cartMove.h"

#include "engine/Log.h"
#include "navigation/NavigationLogTexts.h"

namespace navigation {

void cartMove::OnMoveUp() {
    if (setAutoWalk(true)) log().info(log_texts::kWalk, &object());
}

void cartMove::OnMoveStop() {
    if (setAutoWalk(false)) log().info(log_texts::kStop, &object());
}

bool cartMove::setAutoWalk(bool walk) {
    if (!Player) {
        log().error(log_texts::kCartMoveWithoutPlayer, &object());
        return false;
    }
    Player->checkAutoWalk = walk;
    return true;
}

}  // namespace navigation
