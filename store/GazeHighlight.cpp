/*
 * Tints the renderer beside a target; the product variant also switches that renderer on and off.
 */
#include "store/GazeHighlight.h"

#include "engine/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "store/ProductPack.h"

namespace store {

bool setHighlight(const engine::Component& target, const engine::Color& color) {
    auto* renderer = target.getComponent<engine::render::MeshRenderer>();
    if (!renderer) return false;
    renderer->material().setColor("_Color", color);
    return true;
}

void setProductHighlight(const engine::Component& target, bool gazedAt) {
    if (!setHighlight(target, gazedAt ? engine::Color::green() : engine::Color::red())) return;
    auto* own = target.getComponent<engine::render::MeshRenderer>();
    const auto* pack = target.getComponent<ProductPack>();
    // A pack that names the target's own renderer is left enabled, since switching it off would
    // hide the pack itself.
    if (pack && pack->pack && pack->pack.get() != own) own->setEnabled(gazedAt);
}

}  // namespace store
