#include "navigation/DebugLine.h"

#include "engine/Scene.h"

namespace navigation {

void DebugLine::draw(engine::Scene& scene, const engine::Vec3& from, const engine::Vec3& to) {
    if (!developmentView) {
        release(scene);
        return;
    }
    if (!line_ || line_->object().isBeingDestroyed()) {
        // A root of its own, so cloning the owner's object never copies it.
        auto& renderer = scene.createObject(name_).addComponent<engine::render::LineRenderer>();
        renderer.color = color_;
        renderer.width = 0.02f;
        line_ = renderer;
    }
    line_->positions = {from, to};
}

void DebugLine::release(engine::Scene& scene) {
    if (!line_) return;
    // The object goes at the end of the frame: emptied now, it is not drawn in this one.
    line_->positions.clear();
    scene.destroy(line_->object());
    line_.reset();
}

}  // namespace navigation
