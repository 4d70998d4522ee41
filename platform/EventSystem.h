#pragma once
// The scene's event system: delivers pointer events to scene objects and keeps what the gaze hits
// this frame (the PointerInputModule on the same object tells it).
//
// An object handles a kind of event when one of its enabled components implements that kind's
// interface (PointerHandlers.h) or is an EventTrigger with an entry for it. Every handling
// component of an object receives the event, in component order. Delivery up the hierarchy goes
// to the first object, from the given one through its parents, that handles the kind; when none
// does, nothing is delivered.

#include "engine/Component.h"
#include "engine/Ref.h"
#include "platform/PointerEventData.h"
#include "platform/PointerEventKind.h"

namespace engine {
class SceneObject;
}

namespace platform {

class EventSystem final : public engine::Component {
public:
    // Fresh event data for the button, with the gaze hit of this frame.
    PointerEventData pointerEventData(PointerButton button = PointerButton::Left) const;
    const RaycastResult& gazeRaycast() const { return gazeRaycast_; }      // what the gaze hits this frame
    void setGazeRaycast(const RaycastResult& hit) { gazeRaycast_ = hit; }  // the input module's step

    static bool handles(const engine::SceneObject& object, PointerEventKind kind);
    // The first object from start up through its parents that handles the kind; null when none does.
    static engine::SceneObject* handlerOf(engine::SceneObject& start, PointerEventKind kind);
    // Delivers to the target's own handlers; false when it has none for the kind.
    static bool execute(engine::SceneObject& target, PointerEventKind kind, const PointerEventData& data);
    // Delivers to handlerOf(start, kind) and returns that object, absent when nothing handled it.
    static engine::Ref<engine::SceneObject> executeHierarchy(engine::SceneObject& start, PointerEventKind kind,
                                                             const PointerEventData& data);

private:
    RaycastResult gazeRaycast_;
};

}  // namespace platform
