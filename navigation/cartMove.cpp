#include "navigation/cartMove.h"

#include "engine/Log.h"
#include "navigation/BehaviourLogTexts.h"

namespace navigation {

void cartMove::OnMoveUp() {
    if (setAutoWalk(true)) log().info(texts::walk, &object());
}

void cartMove::OnMoveStop() {
    if (setAutoWalk(false)) log().info(texts::stop, &object());
}

bool cartMove::setAutoWalk(bool walk) {
    if (!Player) {
        log().error(texts::cartMoveWithoutPlayer, &object());
        return false;
    }
    Player->checkAutoWalk = walk;
    return true;
}

}  // namespace navigation
