#pragma once
// A click of the gaze as the objects see it: press when the click goes down, then, when it is
// released, click if the gaze is still on the same click handler, and release.
//
// Press goes to the first object from the hit one upwards that handles it; the click to the click
// handler of the hit at the press; the release to the first object from the pressed hit upwards
// that handles it.

#include "engine/Ref.h"
#include "platform/PointerEventData.h"

namespace engine {
class SceneObject;
}

namespace platform {

class GazePress {
public:
    void press(engine::SceneObject* hit, const PointerEventData& data);  // the click went down; null hit for none
    void release(engine::SceneObject* hit, PointerEventData data);       // the click was released
    void cancel();                                                       // forgets the press without events

private:
    engine::Ref<engine::SceneObject> pressedHit_;   // what the gaze hit at the press
    engine::Ref<engine::SceneObject> pressObject_;  // what took the press, or else the click handler
    engine::Ref<engine::SceneObject> clickTarget_;  // the click handler at the press
};

}  // namespace platform
