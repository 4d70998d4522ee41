/*
 * A set mouse button takes precedence: the key is read only without one.
 */
#include "capture/QuorHoldKey.h"

namespace QuorToolKit {

bool QuorHoldKey::held(const engine::Input& input) const {
    if (mouseButton != NoMouseButton) return input.mouseButton(mouseButton);
    return key != engine::Key::Unknown && input.key(key);
}

}  // namespace QuorToolKit
