#pragma once
// The base of every gaze pointer: what the PointerInputModule tells its current pointer each frame.
//
// The module casts the gaze ray up to maxPointerDistance(); then enter when the ray comes onto an
// object (after exit from the one before), hover every further frame on the same object, exit
// when it leaves it, and click down / click up on the edges of the click input. The hit is
// interactive when its object or a parent handles click events.

#include "engine/Component.h"
#include "platform/RaycastResult.h"

namespace engine {
class SceneObject;
}

namespace platform {

// Radii of the pointer as seen from the camera, in metres per metre of distance (the tangent of
// the angle between the gaze and the pointer's edge).
struct PointerRadius {
    float enterRadius = 0.0f;  // the inner edge
    float exitRadius = 0.0f;   // the outer edge
};

class GazePointer : public engine::Component {
public:
    virtual float maxPointerDistance() const = 0;                                      // metres the ray reaches
    virtual void onPointerEnter(const RaycastResult& target, bool isInteractive) = 0;  // came onto target.object
    virtual void onPointerHover(const RaycastResult& target, bool isInteractive) = 0;  // still on the same object
    virtual void onPointerExit(engine::SceneObject* previousObject) = 0;               // left it; null when gone
    virtual void onPointerClickDown() = 0;                                             // the click went down
    virtual void onPointerClickUp() = 0;                                               // the click was released
    virtual PointerRadius pointerRadius() const = 0;                                   // the current radii

    // Whether the module keeps the hovered object hit while a ray at the exit radius still meets it.
    virtual bool shouldUseExitRadiusForRaycast() const { return useExitRadius_; }
    virtual void setShouldUseExitRadiusForRaycast(bool use) { useExitRadius_ = use; }

private:
    bool useExitRadius_ = false;
};

}  // namespace platform
