/*
 * Leaves the wait to a routine, so start itself does not block.
 */
#include "navigation/hideObjectTime.h"

#include "engine/SceneObject.h"

namespace navigation {

void hideObjectTime::start() { startRoutine(waitHide()); }

engine::Routine hideObjectTime::waitHide() {
    co_await engine::seconds(segundos);
    // Deactivates the whole object, not just this component.
    object().setActive(false);
}

}  // namespace navigation
