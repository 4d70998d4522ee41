#pragma once
// The data every pointer event carries to its handlers.

#include "engine/Ref.h"
#include "platform/RaycastResult.h"

namespace platform {

enum class PointerButton { Left, Right, Middle };

struct PointerEventData {
    PointerButton button = PointerButton::Left;     // the gaze click is the left button
    RaycastResult pointerCurrentRaycast;            // what the gaze hits now
    engine::Ref<engine::SceneObject> pointerPress;  // the object that took the press, for click and release
};

}  // namespace platform
