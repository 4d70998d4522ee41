/*
 * Sets text into a box by trial: the text is wrapped at one em height after another until its
 * lines and words fit, then drawn centred vertically. drawText() runs the whole path, from
 * decoding through fit() to drawBlock(). A TextBlock carries its em height with its lines, because
 * the line breaks hold only for the size they were measured at.
 */
#include "engine/paint/TextBox.h"

#include <algorithm>
#include <cmath>

#include "engine/paint/CodePoints.h"

namespace engine::render {

namespace {

constexpr float kStep = 0.92f;       // of the em height, from one size tried to the next
// With a smallest em of 20, the sizes tried run 18.4, 16.9 and so on to 10.3; the next, 9.4, is
// below half.
constexpr float kLeastShare = 0.5f;  // of the smallest em height, the least a word too wide is shrunk to

// Whether a word is wider than `width` on its own, so that its line would stick out of the box.
bool aWordIsWider(const Pen& pen, std::u32string_view text, float width) {
    for (size_t at = 0; at < text.size();) {
        // With no separator left, find_first_of gives npos, which the minimum turns into the
        // text's end.
        const size_t end = std::min(text.find_first_of(U" \n", at), text.size());
        if (end > at && pen.width(text.substr(at, end - at)) > width) return true;
        at = end + 1;
    }
    return false;
}

// The text wrapped at one em height, with how many lines the box's height holds and whether every word
// fits its width.
struct Trial {
    TextBlock block;
    // At least 1, so a box lower than one line still shows a line. A box 100 high with lines of 30
    // holds 3.
    size_t fitting = 1;
    bool wordsFit = true;
};

Trial trial(const FontAtlas& font, std::u32string_view text, const CanvasBox& box, float em) {
    const Pen pen(font, em);
    return {TextBlock{em, wrap(pen, text, box.width)},
            static_cast<size_t>(std::max(1.0f, std::floor(box.height / pen.lineHeight()))),
            !aWordIsWider(pen, text, box.width)};
}

}  // namespace

// Greedy: each word joins the line if the whole joined line still fits, and otherwise starts the
// next. A word too wide on its own gets a line uncut, which is why fit() tests words separately.
// Runs of spaces collapse, and blank lines vanish because push() ignores an empty line.
std::vector<std::u32string> wrap(const Pen& pen, std::u32string_view text, float width) {
    std::vector<std::u32string> lines;
    std::u32string line;
    const auto push = [&] {
        if (!line.empty()) lines.push_back(std::move(line));
        // A moved-from string has no certain content, so it is cleared before reuse.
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
        const std::u32string_view word = text.substr(at, end - at);
        at = end;
        const std::u32string joined = line.empty() ? std::u32string(word) : line + U' ' + std::u32string(word);
        if (line.empty() || pen.width(joined) <= width) {
            line = joined;
            continue;
        }
        push();
        line = word;
    }
    push();
    return lines;
}

// The first size at which everything fits wins. If none above `smallest` does, `smallest` is
// taken, and only a word too wide shrinks it further; too many lines do not.
TextBlock fit(const FontAtlas& font, std::u32string_view text, const CanvasBox& box, float largest, float smallest) {
    for (float em = largest; em > smallest; em *= kStep)
        if (const Trial t = trial(font, text, box, em); t.wordsFit && t.block.lines.size() <= t.fitting) return t.block;
    Trial t = trial(font, text, box, smallest);
    for (float em = smallest * kStep; !t.wordsFit && em >= smallest * kLeastShare; em *= kStep)
        t = trial(font, text, box, em);
    // Lines beyond the box's height are dropped from the end; the minimum keeps a shorter block
    // from gaining empty lines.
    t.block.lines.resize(std::min(t.block.lines.size(), t.fitting));
    return t.block;
}

void drawBlock(Canvas& canvas, const FontAtlas& font, const TextBlock& block, const CanvasBox& box, Color color,
               TextAlignment alignment) {
    const Pen pen(font, block.em);
    const float height = pen.lineHeight() * static_cast<float>(block.lines.size());
    // In a box at top 10 and 100 high, two lines of 30 start at 10 + 20 = 30, and the first
    // baseline lies an ascender below that.
    float baseline = box.top + (box.height - height) / 2.0f + pen.ascender();
    for (const std::u32string& line : block.lines) {
        // Negative when a line is wider than the box: it then sticks out on the right if aligned
        // left, on both sides if centred, and otherwise on the left.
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
