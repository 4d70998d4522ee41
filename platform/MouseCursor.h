#pragma once
// Marks a scene that is used with a pointer on the screen rather than with mouse look: while an
// enabled MouseCursor stands on an active object, a window shows the mouse cursor and leaves it
// free, and the mouse position is where the cursor is. Without one, a window catches the mouse and
// hides it, so that moving it turns the head. The component has no settings; it counts itself in
// the world while it is enabled, and the window's front end asks the world once a frame.

#include "engine/Component.h"

namespace engine {
class World;
}

namespace platform {

class MouseCursor final : public engine::Component {
public:
    static bool wanted(engine::World& world);  // whether an enabled MouseCursor asks for the cursor

protected:
    void enabled() override;
    void disabled() override;
};

}  // namespace platform
