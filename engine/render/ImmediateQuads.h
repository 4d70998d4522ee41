#pragma once
// Quads drawn over the finished view, after every camera: full-view fades, on-screen buttons.
// Rectangles follow the immediate-mode convention: origin at the top-left of the screen, y down,
// in pixels or in units of the screen's size (0..1). Quads queued during the gui() step are drawn
// in the next frame's render step, in the order they were queued, and then forgotten.

#include <memory>
#include <vector>

#include "engine/Color.h"

namespace engine::render {

class Texture;

enum class GuiUnits { Pixels, Normalized };

struct GuiRect {
    float x = 0.0f;  // left edge
    float y = 0.0f;  // top edge
    float width = 0.0f;
    float height = 0.0f;
};

struct ImmediateQuad {
    GuiRect rect;
    GuiUnits units = GuiUnits::Pixels;
    Color color = Color::white();
    std::shared_ptr<Texture> texture;  // null: plain colour
};

class ImmediateQuads {
public:
    void drawQuad(const GuiRect& rect, const Color& color, GuiUnits units = GuiUnits::Pixels);
    void drawTexture(const GuiRect& rect, std::shared_ptr<Texture> texture, const Color& tint = Color::white(),
                     GuiUnits units = GuiUnits::Pixels);  // the texture upright, tinted
    void drawFullView(const Color& color);                // the whole screen in one colour

    std::vector<ImmediateQuad> take();  // the queue, leaving it empty
    bool empty() const { return queued_.empty(); }

private:
    std::vector<ImmediateQuad> queued_;
};

}  // namespace engine::render
