#pragma once
// An on-screen button of the immediate-mode pass (gui()): a plain quad at a rectangle in interface
// coordinates (top left origin, y down) with its label centred on it, lighter while the mouse is over
// it, that reports a click when the left mouse button is released over it.
//
// gui() may run more than once a frame; a click is reported once, in the first pass of its frame.

#include <cstdint>
#include <limits>
#include <string>

#include "engine/MathTypes.h"
#include "engine/paint/PixelRect.h"
#include "engine/render/ImmediateQuads.h"

namespace engine {
class World;
}

namespace platform {

class ImmediateButton {
public:
    // Draws it with its label; true when clicked.
    bool show(engine::World& world, const engine::render::GuiRect& rect, const std::string& label);

    // Whether a mouse position (screen pixels, bottom-left origin) lies on the rectangle.
    static bool contains(const engine::render::GuiRect& rect, engine::Vec2 mouse, float screenHeight);
    static engine::render::PixelSize screenSize(const engine::World& world);  // of the current context or main camera

private:
    uint64_t clickedFrame_ = std::numeric_limits<uint64_t>::max();
};

}  // namespace platform
