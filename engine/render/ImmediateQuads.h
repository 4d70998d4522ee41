#pragma once
// Quads drawn over the finished view, after every camera: full-view fades, on-screen buttons and
// their labels. Rectangles follow the immediate-mode convention: origin at the top-left of the
// screen, y down, in pixels or in units of the screen's size (0..1). Quads queued during the gui()
// step are drawn in the next frame's render step, in the order they were queued, and then forgotten.
//
// Text is drawn in glyphs of the scenes' default font, one line centred in its rectangle (which may
// be smaller than the text: glyphs are not clipped), upright, in the quad's colour.

#include <memory>
#include <string>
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
    std::string text;                  // not empty: these glyphs instead of a filled quad
    int textSize = 0;                  // the text's em height in pixels
};

class ImmediateQuads {
public:
    void drawQuad(const GuiRect& rect, const Color& color, GuiUnits units = GuiUnits::Pixels);
    void drawTexture(const GuiRect& rect, std::shared_ptr<Texture> texture, const Color& tint = Color::white(),
                     GuiUnits units = GuiUnits::Pixels);  // the texture upright, tinted
    void drawFullView(const Color& color);                // the whole screen in one colour
    void drawText(const GuiRect& rect, std::string text, const Color& color, int pixelSize,
                  GuiUnits units = GuiUnits::Pixels);  // one line centred in the rect, pixelSize em high; "": none

    std::vector<ImmediateQuad> take();  // the queue, leaving it empty
    bool empty() const { return queued_.empty(); }

private:
    std::vector<ImmediateQuad> queued_;
};

}  // namespace engine::render
