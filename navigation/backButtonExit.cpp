/*
 * Waits for the release, so holding the key down does not quit yet.
 */
#include "navigation/backButtonExit.h"

#include "engine/Input.h"
#include "engine/World.h"

namespace navigation {

void backButtonExit::frame() {
    if (input().keyUp(engine::Key::Escape)) world().quit();
}

}  // namespace navigation
