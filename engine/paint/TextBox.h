#pragma once
// Text fitted into a box of a canvas. The text (UTF-8, '\n' starts a line) wraps between words only: a
// word is never broken. Its em height starts at the largest and shrinks by 8 % a step until the wrapped
// lines fit the box's height and no word is wider than the box; at the smallest it shrinks on only while
// a word is still wider than the box, down to half the smallest, and the lines that do not fit the
// height are left out. The lines stand one line height apart, centred
// vertically in the box as a block (the first baseline an ascender below the block's top), and each is
// placed across the box by the alignment.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/TextLabel.h"
#include "engine/paint/Canvas.h"
#include "engine/paint/FontAtlas.h"
#include "engine/paint/Pen.h"

namespace engine::render {

// Wrapped lines at one em height.
struct TextBlock {
    float em = 0.0f;
    std::vector<std::u32string> lines;
};

// How a text box draws: em heights from `largest` down to `smallest`, in canvas pixels.
struct TextStyle {
    float largest = 0.0f;
    float smallest = 0.0f;
    Color color = Color::black();
    TextAlignment alignment = TextAlignment::Left;  // where each line sits across the box
};

// Lines no wider than `width`, breaking between words only; a word wider alone stands on a line of its own.
std::vector<std::u32string> wrap(const Pen& pen, std::u32string_view text, float width);
// The largest em height that fits the box, with its lines, as the overview says.
TextBlock fit(const FontAtlas& font, std::u32string_view text, const CanvasBox& box, float largest, float smallest);
// The block centred vertically in the box, each line placed across it by `alignment`.
void drawBlock(Canvas& canvas, const FontAtlas& font, const TextBlock& block, const CanvasBox& box, Color color,
               TextAlignment alignment);
// The text fitted into the box and drawn; nothing for empty text or a box without area.
void drawText(Canvas& canvas, const FontAtlas& font, std::string_view text, const CanvasBox& box,
              const TextStyle& style);

}  // namespace engine::render
