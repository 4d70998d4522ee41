/*
 * Draws the fade material over the camera's finished image, and nothing without a renderer or a
 * material.
 */
#include "capture/QuorFadeController.h"

#include "engine/render/Renderer.h"

namespace QuorToolKit {

void QuorFadeController::afterRender() {
    engine::render::Renderer* renderer = engine::render::Renderer::of(world());
    if (!renderer || !fadeSourceMaterial) return;
    renderer->drawOverView(*fadeSourceMaterial);
}

}  // namespace QuorToolKit
