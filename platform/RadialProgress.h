#pragma once
// A progress ring in the scene: a flat ring in its object's x-y plane, facing -z like the Quad
// primitive, filled clockwise from the top (as seen from the front) up to value() percent.
//
// The ring is a mesh of its own with vertex colours, the filled arc in fillColor and the rest in
// trackColor, drawn by the MeshRenderer on the same object with the "unlit_color" shader (the
// progress ring adds one when the object has none). The mesh is rebuilt in the late frame step
// after the value changed, so many changes in a frame cost one rebuild, and changes made while the
// object is hidden show when it is shown again.

#include <memory>

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine::render {
class Mesh;
}

namespace platform {

class RadialProgress : public engine::Component {
public:
    float innerRadius = 0.4f;  // metres, in the object's local space
    float outerRadius = 0.5f;
    engine::Color fillColor = engine::Color::green();
    engine::Color trackColor{0.25f, 0.25f, 0.25f, 1.0f};
    int segments = 64;  // of the whole ring, at least 3

    void setFillPercentage(float percent);  // the value becomes percent, clamped to 0..100
    void increment(float amount);           // adds to the value, clamped to 0..100
    float value() const { return value_; }  // percent filled, 0..100

protected:
    void setUp() override;      // makes the ring and hands it to the renderer
    void lateFrame() override;  // rebuilds the ring after a change of value

private:
    void rebuild();

    float value_ = 0.0f;
    bool changed_ = true;
    std::shared_ptr<engine::render::Mesh> ring_;
};

}  // namespace platform
