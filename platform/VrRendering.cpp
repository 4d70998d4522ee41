#include "platform/VrRendering.h"

#include <memory>
#include <utility>

#include "engine/World.h"
#include "engine/render/MonoViewSource.h"
#include "engine/render/Renderer.h"

namespace platform {

namespace {

// Kept in the world's services, so the switch outlives scene changes as the renderer does.
struct VrRenderingSwitch {
    bool on = true;
    std::unique_ptr<engine::render::ViewSource> kept;  // the renderer's source while the switch is off
};

}  // namespace

bool vrRenderingEnabled(engine::World& world) { return world.services().get<VrRenderingSwitch>().on; }

void setVrRenderingEnabled(engine::World& world, bool on) {
    VrRenderingSwitch& vr = world.services().get<VrRenderingSwitch>();
    if (vr.on == on) return;
    vr.on = on;
    engine::render::Renderer* renderer = engine::render::Renderer::of(world);
    if (!renderer) return;
    if (!on)
        vr.kept = renderer->setViewSource(std::make_unique<engine::render::MonoViewSource>());
    else if (vr.kept)
        renderer->setViewSource(std::move(vr.kept));
}

}  // namespace platform
