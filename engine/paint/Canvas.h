#pragma once
// A picture painted on the CPU: colours as floats, addressed from the top-left corner with y down, as text
// is laid out, turned into a Texture's bottom-up pixels at the end. A canvas starts plain or from an existing
// picture; boxes fill it, and pens (Pen.h) and text boxes (TextBox.h) lay colours over it by coverage.

#include <span>
#include <vector>

#include "engine/Color.h"
#include "engine/paint/ImageData.h"
#include "engine/paint/PixelRect.h"

namespace engine::render {

// A box in canvas pixels, from the top-left corner with y down; its edges need not be whole pixels.
struct CanvasBox {
    float left = 0.0f;
    float top = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// What laying a colour over a pixel does to the pixel's alpha.
enum class CanvasAlpha {
    Kept,    // stays: a painted card keeps the alpha of its fills
    Raised,  // becomes at least the laid colour's alpha times its coverage: marks on a clear picture show
};

class Canvas {
public:
    Canvas(PixelSize size, Color fill, CanvasAlpha alpha = CanvasAlpha::Kept);         // every pixel `fill`
    explicit Canvas(const ImageData& picture, CanvasAlpha alpha = CanvasAlpha::Kept);  // a copy of the picture

    PixelSize size() const { return size_; }                // in pixels
    Color pixel(int x, int y) const;                        // y = 0 is the top row; must lie on the canvas
    void fill(const CanvasBox& box, Color color);           // the pixels inside the box's rounded edges, clipped
    void blend(int x, int y, Color color, float coverage);  // `color` over the pixel by coverage × its alpha
    void blend(const CanvasBox& box, Color color, float coverage);  // the same over each pixel that fill() sets
    // blend() over the pixels from (x, y) rightwards, coverage[i] over pixel x + i; they must lie on the canvas.
    void blendRow(int x, int y, std::span<const float> coverage, Color color);
    ImageData image() const;  // bottom row first, each channel quantised

private:
    struct Span {
        int x0, y0, x1, y1;
    };
    Span pixelsOf(const CanvasBox& box) const;
    size_t index(int x, int y) const;

    PixelSize size_;
    CanvasAlpha alpha_;
    std::vector<Color> pixels_;
};

}  // namespace engine::render
