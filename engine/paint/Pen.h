#pragma once
// Text of one em height in canvas pixels, drawn with the glyphs of a font atlas scaled to it. Glyphs are
// usually drawn smaller than the atlas holds them, so each pixel takes the mean coverage of samples × samples
// bilinear samples of the atlas (3 × 3 unless told); texels outside a glyph's own box count as empty, so its
// neighbours never show. One sample per pixel at the atlas's own em height, on whole pixels, draws each texel
// as it is. The samples come from the atlas's coverage in floats (FontAtlas::coverage), interpolated across a
// glyph's texel rows once per column of samples, not once per pixel.

#include <string_view>

#include "engine/Color.h"
#include "engine/paint/Canvas.h"
#include "engine/paint/FontAtlas.h"

namespace engine::render {

class Pen {
public:
    Pen(const FontAtlas& font, float emPixels, int samples = 3);  // the font must outlive the pen

    float lineHeight() const { return font_.lineHeight() * scale_; }  // baseline to baseline, in pixels
    float ascender() const { return font_.ascender() * scale_; }      // above the baseline, in pixels
    float width(std::u32string_view text) const;                      // the sum of the glyphs' advances
    // The text on one line from `left`, standing on `baseline` (both in canvas pixels, y down).
    void draw(Canvas& canvas, std::u32string_view text, float left, float baseline, Color color) const;

private:
    const FontAtlas& font_;
    float scale_;
    int samples_;
};

}  // namespace engine::render
