/*
 * Sets text into a box: drawText decodes it, fit searches downwards for an em size whose wrapped
 * lines fit, and drawBlock paints them centred vertically. Wrapping and drawing measure with pens
 * of the same em, so the line widths found by the search still hold when the lines are drawn.
 */
#include "engine/render/TextBox.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextLayout.h"

namespace engine::render {

namespace {

// Whether a word is wider than `width` on its own, so that wrapping would have to break it.
bool breaksAWord(const Pen& pen, std::u32string_view text, float width) {
    for (size_t at = 0; at < text.size();) {
        // For the last word the search gives npos, which min turns into the text's end; at then
        // steps past it and the loop stops.
        const size_t end = std::min(text.find_first_of(U" \n", at), text.size());
        if (end > at && pen.width(text.substr(at, end - at)) > width) return true;
        at = end + 1;
    }
    return false;
}

}  // namespace

// Fills lines greedily. Runs of spaces collapse into one, and blank lines vanish because push
// skips an empty line.
std::vector<std::u32string> wrap(const Pen& pen, std::u32string_view text, float width) {
    std::vector<std::u32string> lines;
    std::u32string line;
    const auto push = [&] {
        if (!line.empty()) lines.push_back(std::move(line));
        line.clear();
    };
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == U' ' || text[at] == U'\n') {
            if (text[at] == U'\n') push();
            ++at;
            continue;
        }
        const size_t end = std::min(text.find_first_of(U" \n", at), text.size());
        std::u32string_view word = text.substr(at, end - at);
        at = end;
        const std::u32string joined = line.empty() ? std::u32string(word) : line + U' ' + std::u32string(word);
        if (pen.width(joined) <= width) {
            line = joined;
            continue;
        }
        push();
        // Cuts an overlong word into pieces of at least one character, even where that one is too
        // wide, so the loop always advances. The remainder starts a line that later words may
        // join.
        while (pen.width(word) > width && word.size() > 1) {
            size_t fits = 1;
            while (fits < word.size() && pen.width(word.substr(0, fits + 1)) <= width) ++fits;
            lines.emplace_back(word.substr(0, fits));
            word.remove_prefix(fits);
        }
        line = word;
    }
    push();
    return lines;
}

TextBlock fit(const FontAtlas& font, std::u32string_view text, const CanvasBox& box, float largest, float smallest) {
    // Each step shrinks by 8%: from 100 with a smallest of 90, the sizes tried are 100, 92 and,
    // clamped from 84.64, 90.
    for (float em = largest;; em *= 0.92f) {
        const Pen pen(font, std::max(em, smallest));
        TextBlock block{std::max(em, smallest), wrap(pen, text, box.width)};
        const auto fitting = static_cast<size_t>(std::max(1.0f, std::floor(box.height / pen.lineHeight())));
        // A broken word rejects a size only above the smallest; at the smallest it is accepted,
        // and lines beyond the box are cut off.
        if (block.lines.size() <= fitting && (em <= smallest || !breaksAWord(pen, text, box.width))) return block;
        if (em <= smallest) {
            block.lines.resize(fitting);
            return block;
        }
    }
}

void drawBlock(Canvas& canvas, const FontAtlas& font, const TextBlock& block, const CanvasBox& box, Color color,
               TextAlignment alignment) {
    const Pen pen(font, block.em);
    const float height = pen.lineHeight() * static_cast<float>(block.lines.size());
    // Half the spare height goes above the block: two lines of 30 in a box of 100 start 20 below
    // its top.
    float baseline = box.top + (box.height - height) / 2.0f + pen.ascender();
    for (const std::u32string& line : block.lines) {
        const float slack = box.width - pen.width(line);
        const float left = box.left + (alignment == TextAlignment::Left     ? 0.0f
                                       : alignment == TextAlignment::Center ? slack / 2.0f
                                                                            : slack);
        pen.draw(canvas, line, left, baseline, color);
        baseline += pen.lineHeight();
    }
}

void drawText(Canvas& canvas, const FontAtlas& font, std::string_view text, const CanvasBox& box,
              const TextStyle& style) {
    if (text.empty() || box.width <= 0.0f || box.height <= 0.0f) return;
    const std::u32string decoded = decodeUtf8(text);
    drawBlock(canvas, font, fit(font, decoded, box, style.largest, style.smallest), box, style.color, style.alignment);
}

}  // namespace engine::render
