#include "capture/QuorCopyCamImageEffect.h"

#include <cassert>

#include "engine/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace QuorToolKit {

using engine::render::ImageEffect;
using engine::render::RenderTarget;

std::vector<InstanceMethodPair> QuorCopyCamImageEffect::GenerateMethodList(const engine::render::Camera& camToCopy) {
    std::vector<InstanceMethodPair> methods;
    for (const auto& component : camToCopy.object().components()) {
        if (!component->isEnabled() || !dynamic_cast<ImageEffect*>(component.get())) continue;
        methods.push_back({engine::Ref<engine::Component>(component.get()), &ImageEffect::renderImage});
    }
    return methods;
}

void QuorCopyCamImageEffect::renderImage(RenderTarget& src, RenderTarget& dst) {
    const size_t n = imageEffectMethods.size();
    for (size_t slot = 0; slot < temp.size() && slot + 1 < n; ++slot) prepareSlot(slot, dst);
    std::vector<RenderTarget*> images{&src};
    for (size_t i = 0; i + 1 < n; ++i) images.push_back(temp[i % 2].get());
    images.push_back(&dst);
    for (size_t k = 0; k < n; ++k) apply(imageEffectMethods[k], *images[k], *images[k + 1]);
}

const RenderTarget* QuorCopyCamImageEffect::intermediate(size_t slot) const {
    assert(slot < temp.size() && "QuorToolKit::QuorCopyCamImageEffect::intermediate(): slot is 0 or 1");
    return temp[slot].get();
}

void QuorCopyCamImageEffect::destroyed() {
    for (auto& image : temp) image.reset();
}

// The engine's targets all have one colour format (RGBA8) and one depth buffer (24 bits), so of the
// destination's shape only its size can change.
void QuorCopyCamImageEffect::prepareSlot(size_t slot, const RenderTarget& dst) {
    std::unique_ptr<RenderTarget>& image = temp[slot];
    if (!image || image->size() != dst.size()) image = std::make_unique<RenderTarget>(dst.width(), dst.height());
}

void QuorCopyCamImageEffect::apply(const InstanceMethodPair& entry, RenderTarget& src, RenderTarget& dst) {
    auto* effect = dynamic_cast<ImageEffect*>(entry.Instance.get());
    if (effect && entry.Method) {
        (effect->*entry.Method)(src, dst);
        return;
    }
    // A component destroyed since the list was made passes its image on, so the chain still ends in dst.
    if (engine::render::Renderer* renderer = engine::render::Renderer::of(world())) renderer->blit(src, dst);
}

}  // namespace QuorToolKit
