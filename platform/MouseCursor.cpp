#include "platform/MouseCursor.h"

#include "engine/World.h"

namespace platform {

namespace {

// Kept in the world's services, so that asking costs nothing however large the scene.
struct CursorRequests {
    int enabled = 0;
};

}  // namespace

bool MouseCursor::wanted(engine::World& world) { return world.services().get<CursorRequests>().enabled > 0; }

void MouseCursor::enabled() { ++world().services().get<CursorRequests>().enabled; }

void MouseCursor::disabled() { --world().services().get<CursorRequests>().enabled; }

}  // namespace platform
