#pragma once
// Marks a scene that is used with a pointer on the screen rather than with mouse look: while a scene
// holds an enabled MouseCursor on an active object, a window shows the mouse cursor and leaves it
// free, and the mouse position is where the cursor is. Without one, a window catches the mouse and
// hides it, so that moving it turns the head. The component has no settings and does nothing itself;
// the window's front end asks the scene.

#include "engine/Component.h"

namespace engine {
class Scene;
}

namespace platform {

class MouseCursor final : public engine::Component {
public:
    static bool wanted(const engine::Scene& scene);  // whether the scene asks for the cursor
};

}  // namespace platform
