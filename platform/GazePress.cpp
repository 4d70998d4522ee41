/*
 * Remembers what the gaze hit when the click went down, so that the release can be matched with
 * it.
 */
#include "platform/GazePress.h"

#include "engine/SceneObject.h"
#include "platform/EventSystem.h"

namespace platform {

void GazePress::press(engine::SceneObject* hit, const PointerEventData& data) {
    cancel();
    if (!hit) return;
    pressedHit_ = hit;
    // Looked up before the down event, whose handlers may change the hierarchy.
    clickTarget_ = EventSystem::handlerOf(*hit, PointerEventKind::Click);
    const engine::Ref<engine::SceneObject> down = EventSystem::executeHierarchy(*hit, PointerEventKind::Down, data);
    pressObject_ = down ? down : clickTarget_;
}

void GazePress::release(engine::SceneObject* hit, PointerEventData data) {
    data.pointerPress = pressObject_;
    // Moving to another child of the same click handler still clicks; leaving the handler does
    // not.
    if (clickTarget_ && hit && EventSystem::handlerOf(*hit, PointerEventKind::Click) == clickTarget_.get())
        EventSystem::execute(*clickTarget_, PointerEventKind::Click, data);
    // Up goes out from the original hit, wherever the gaze is now.
    if (pressedHit_) EventSystem::executeHierarchy(*pressedHit_, PointerEventKind::Up, data);
    cancel();
}

void GazePress::cancel() {
    pressedHit_.reset();
    pressObject_.reset();
    clickTarget_.reset();
}

}  // namespace platform
