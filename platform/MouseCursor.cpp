#include "platform/MouseCursor.h"

#include "engine/Scene.h"

namespace platform {

bool MouseCursor::wanted(const engine::Scene& scene) { return scene.findComponent<MouseCursor>() != nullptr; }

}  // namespace platform
