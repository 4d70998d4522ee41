#include "store/GazeHighlight.h"

#include "engine/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace store {

bool setHighlight(const engine::Component& target, const engine::Color& color) {
    auto* renderer = target.getComponent<engine::render::MeshRenderer>();
    if (!renderer) return false;
    renderer->material().setColor("_Color", color);
    return true;
}

}  // namespace store
