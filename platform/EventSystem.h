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
    const RaycastResult& pointerRaycast() const { return pointerRaycast_; }  // what the reticle's ray hits this frame
    // What the recorded gaze hits this frame: the reticle's ray, or the eyes' with an eye tracker (EyeGaze.h).
    const RaycastResult& gazeRaycast() const { return gazeRaycast_; }
    bool gazeTracked() const { return gazeTracked_; }  // false in a gap of the eye tracker: the gaze hits nothing
    void setGazeRaycast(const RaycastResult& hit) {    // the input module's step: the reticle's ray is the gaze
        pointerRaycast_ = gazeRaycast_ = hit;
        gazeTracked_ = true;
    }
    void setEyeGazeRaycast(const RaycastResult& hit, bool tracked) {  // then, with an eye tracker, the eyes' ray
        gazeRaycast_ = hit;
        gazeTracked_ = tracked;
    }

    static bool handles(const engine::SceneObject& object, PointerEventKind kind);
    // The first object from start up through its parents that handles the kind; null when none does.
    static engine::SceneObject* handlerOf(engine::SceneObject& start, PointerEventKind kind);
    // Delivers to the target's own handlers; false when it has none for the kind.
    static bool execute(engine::SceneObject& target, PointerEventKind kind, const PointerEventData& data);
    // Delivers to handlerOf(start, kind) and returns that object, absent when nothing handled it.
    static engine::Ref<engine::SceneObject> executeHierarchy(engine::SceneObject& start, PointerEventKind kind,
                                                             const PointerEventData& data);

private:
    RaycastResult pointerRaycast_;
    RaycastResult gazeRaycast_;
    bool gazeTracked_ = true;
};

}  // namespace platform
