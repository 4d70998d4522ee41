#pragma once
// Drives the current gaze pointer and the scene's pointer events from a ray through the centre of
// the main camera's view. One per scene, on the object of its EventSystem (added when missing).
//
// Each frame, while there is a current pointer and a main camera, it casts the ray up to the
// pointer's maximum distance and:
//   - tells the pointer enter, hover and exit (GazePointer.h), and click down / up on the edges of
//     `click`;
//   - tells the objects enter and exit as the gaze moves through the hierarchy (GazeHover.h), and
//     press, click and release (GazePress.h);
//   - hands the hit to the EventSystem, for pointer event data made during the frame.
// Without a pointer or a camera nothing is hit, so everything hovered is exited. With an eye tracker on
// the world (EyeGaze.h) the event system's recorded gaze is then cast again along the eyes' direction.
//
// The current pointer is one application-wide setting. A pointer that becomes current starts with
// enter on what the gaze hits; the one it replaced is told nothing more. While the pointer asks for
// its exit radius, the object it is on stays hit as long as one of the rays around the centre ray
// at that radius still meets it first.

#include "engine/Component.h"
#include "engine/Ref.h"
#include "platform/ClickInput.h"
#include "platform/GazeHover.h"
#include "platform/GazePointer.h"
#include "platform/GazePress.h"

namespace engine::render {
class Camera;
}

namespace platform {

class EventSystem;
struct EyeTracking;

class PointerInputModule final : public engine::Component {
public:
    ClickInput click;  // the headset's click; "Fire1" unless the scene says otherwise

    static GazePointer* currentPointer();                 // null when there is none
    static void setCurrentPointer(GazePointer* pointer);  // null for none

protected:
    void setUp() override;
    void frame() override;
    void disabled() override;

private:
    RaycastResult castGaze(const engine::render::Camera& camera, GazePointer& pointer) const;
    void castEyeGaze(const engine::render::Camera& camera, const GazePointer& pointer, EyeTracking& eyes);
    engine::SceneObject* stickyTarget(const GazePointer& pointer) const;  // what the exit radius may keep hit
    void tellPointer(GazePointer* pointer, const RaycastResult& hit);

    engine::Ref<EventSystem> eventSystem_;
    engine::Ref<GazePointer> toldPointer_;            // the pointer told last frame
    engine::Ref<engine::SceneObject> pointerTarget_;  // what it was told it is on
    bool pointerOnTarget_ = false;                    // it was told enter and no exit since
    GazeHover hover_;
    GazePress press_;
};

}  // namespace platform
