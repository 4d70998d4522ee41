/*
 * Asks the frame's input about one control, the mouse button taking precedence.
 */
#include "capture/HoldKey.h"

namespace QuorToolKit {

bool HoldKey::held(const engine::Input& input) const {
    if (mouseButton != NoMouseButton) return input.mouseButton(mouseButton);
    return key != engine::Key::Unknown && input.key(key);
}

}  // namespace QuorToolKit
