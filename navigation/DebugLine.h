#pragma once
// A coloured line for developers, drawn anew each frame and seen only in the development view, so a
// participant's view and every capture stay free of it. The first draw creates its line renderer on
// a root object of its own; release(), or a draw while the view is off, destroys that object.

#include <string>
#include <utility>

#include "engine/Color.h"
#include "engine/MathTypes.h"
#include "engine/Ref.h"
#include "engine/render/LineRenderer.h"

namespace engine {
class Scene;
}

namespace navigation {

class DebugLine {
public:
    static inline bool developmentView = false;  // application-wide; off for participants and captures

    DebugLine(std::string name, engine::Color color) : name_(std::move(name)), color_(color) {}
    DebugLine(const DebugLine&) = delete;
    DebugLine& operator=(const DebugLine&) = delete;

    void draw(engine::Scene& scene, const engine::Vec3& from, const engine::Vec3& to);  // shown this frame
    void release(engine::Scene& scene);                                                 // no longer shown
    const engine::render::LineRenderer* shown() const { return line_.get(); }           // null when hidden

private:
    std::string name_;
    engine::Color color_;
    engine::Ref<engine::render::LineRenderer> line_;
};

}  // namespace navigation
