#include "platform/VrRendering.h"

#include "engine/World.h"
#include "engine/render/Renderer.h"

namespace platform {

namespace {

// Kept in the world's services, so the switch outlives scene changes as the renderer does.
struct VrRenderingSwitch {
    bool on = true;
    bool restoreRenderer = false;  // the switch turned a renderer's VR mode off
    bool rendererVr = false;       // that mode, to give back
};

}  // namespace

bool vrRenderingEnabled(engine::World& world) { return world.services().get<VrRenderingSwitch>().on; }

void setVrRenderingEnabled(engine::World& world, bool on) {
    VrRenderingSwitch& vr = world.services().get<VrRenderingSwitch>();
    if (vr.on == on) return;
    vr.on = on;
    engine::render::Renderer* renderer = engine::render::Renderer::of(world);
    if (!renderer) return;
    if (!on) {
        vr.rendererVr = renderer->vrEnabled();
        vr.restoreRenderer = true;
        renderer->setVrEnabled(false);
    } else if (vr.restoreRenderer) {
        renderer->setVrEnabled(vr.rendererVr);
        vr.restoreRenderer = false;
    }
}

}  // namespace platform
