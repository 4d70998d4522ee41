// The CPU canvas, its pen and its text boxes, with the bundled DejaVu Sans.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "CanvasReference.h"
#include "engine/paint/Canvas.h"
#include "engine/paint/Pen.h"
#include "engine/paint/TextBox.h"

using namespace engine;
using namespace engine::render;

namespace {

// Loaded on the first call and shared by the tests after that. The path is relative, so the tests
// must run from the directory that holds `scenes`.
const FontAtlas& font() {
    static const FontAtlas atlas("scenes/fonts/DejaVuSans.ttf");
    return atlas;
}

// The leftmost and rightmost columns where the canvas is no longer plain white, or {-1, -1}.
std::pair<int, int> inkColumns(const Canvas& canvas) {
    std::pair<int, int> ink{-1, -1};
    // Columns are visited from left to right, so the first dark one sets `first` and each later
    // one overwrites `second`. Red must drop below 0.5, which leaves out the faint edges of
    // glyphs.
    for (int x = 0; x < canvas.size().width; ++x)
        for (int y = 0; y < canvas.size().height; ++y)
            if (canvas.pixel(x, y).r < 0.5f) {
                if (ink.first < 0) ink.first = x;
                ink.second = x;
            }
    return ink;
}

// The canvas holds the literal canvas's floats bit for bit and gives the same bytes.
void expectSame(const Canvas& canvas, const reference::Canvas& literal) {
    // Checked first because the literal canvas's size drives the loops. A failed ASSERT leaves
    // only this helper, and the calling test carries on with its next case.
    ASSERT_EQ(canvas.size(), literal.size);
    for (int y = 0; y < literal.size.height; ++y)
        for (int x = 0; x < literal.size.width; ++x) {
            const Color fast = canvas.pixel(x, y), slow = literal.pixels[size_t(y * literal.size.width + x)];
            // Comparing memory is stricter than ==: it tells 0.0 from -0.0 and accepts a NaN that
            // matches bit for bit, which == would reject.
            ASSERT_EQ(std::memcmp(&fast, &slow, sizeof(Color)), 0)
                << "pixel " << x << ", " << y << ": " << fast.r << " " << fast.g << " " << fast.b << " " << fast.a
                << " for " << slow.r << " " << slow.g << " " << slow.b << " " << slow.a;
        }
    EXPECT_EQ(canvas.image().pixels, literal.image().pixels);
}

// Sends the same steps in the same order to both canvases and compares them once at the end of
// each case, so a mismatch can come from any step of the named case.
TEST(Canvas, FillsBlendsAndQuantisesExactlyAsTheLiteralCanvas) {
    enum class Kind { Fill, BlendBox, BlendPixel };
    struct Step {
        Kind kind;
        CanvasBox box;  // the pixel's column and row for BlendPixel
        Color color;
        // Fill steps ignore it.
        float coverage = 1.0f;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Color ink{0.3f, 0.6f, 0.9f, 0.7f}, paper{0.95f, 0.9f, 0.8f, 1.0f};
    // Some steps must paint nothing. The fill at row 20 with height 0.4 has both edges rounded to
    // 20, and in the one-pixel case 0.2 and 0.4 both round to 0. The boxes that cross an edge
    // check clipping, and 16 by 16 at (16, 16) starts and ends on multiples of 16.
    const struct {
        const char* name;
        PixelSize size;
        CanvasAlpha rule;
        Color background;
        std::vector<Step> steps;
    } cases[] = {
        {"fills cutting the canvas's parts, then covering them",
         {53, 41},
         CanvasAlpha::Kept,
         paper,
         {{Kind::Fill, {3.4f, 2.6f, 30.2f, 11.5f}, ink},
          {Kind::Fill, {-5.0f, 20.0f, 100.0f, 0.4f}, Color::black()},
          {Kind::Fill, {16.0f, 16.0f, 16.0f, 16.0f}, Color::red()},
          {Kind::Fill, {0.0f, 0.0f, 53.0f, 41.0f}, Color::green()},
          {Kind::Fill, {40.5f, 30.5f, 20.0f, 20.0f}, Color::blue()}}},
        {"blended boxes on plain and painted pixels",
         {70, 35},
         CanvasAlpha::Kept,
         paper,
         {{Kind::Fill, {10.0f, 5.0f, 20.0f, 10.0f}, ink},
          {Kind::BlendBox, {0.0f, 0.0f, 70.0f, 35.0f}, Color::black(), 0.6f},
          {Kind::BlendBox, {5.3f, 3.7f, 40.0f, 22.2f}, ink, 0.35f},
          {Kind::BlendBox, {-3.0f, 30.0f, 10.0f, 10.0f}, Color::white(), 2.0f},
          {Kind::BlendBox, {20.0f, 20.0f, 30.0f, 30.0f}, ink, 0.0f}}},
        {"pixels on, beside and off the canvas, raised alpha",
         {33, 17},
         CanvasAlpha::Raised,
         Color::clear(),
         {{Kind::BlendPixel, {0, 0}, ink, 0.5f},
          {Kind::BlendPixel, {32, 16}, ink, 1.5f},
          {Kind::BlendPixel, {16, 0}, ink, 0.25f},
          {Kind::BlendPixel, {16, 0}, Color::white(), 0.75f},
          {Kind::BlendPixel, {15, 1}, ink, -1.0f},
          {Kind::BlendPixel, {17, 2}, ink, nan},
          {Kind::BlendPixel, {33, 3}, ink, 1.0f},
          {Kind::BlendPixel, {-1, 3}, ink, 1.0f},
          {Kind::BlendBox, {0.0f, 8.0f, 33.0f, 2.0f}, {0.5f, 0.5f, 0.5f, 0.5f}, 0.5f}}},
        {"one pixel",
         {1, 1},
         CanvasAlpha::Kept,
         paper,
         {{Kind::BlendBox, {0.0f, 0.0f, 1.0f, 1.0f}, ink, 0.5f}, {Kind::Fill, {0.2f, 0.2f, 0.2f, 0.2f}, ink}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(c.size, c.background, c.rule);
        reference::Canvas literal(c.size, c.background, c.rule);
        for (const Step& step : c.steps) {
            // Only BlendPixel reads these. Its coordinates are whole numbers, so the casts are
            // exact, including the -1 that lies off the canvas.
            const int x = int(step.box.left), y = int(step.box.top);
            switch (step.kind) {
                case Kind::Fill:
                    canvas.fill(step.box, step.color);
                    literal.fill(step.box, step.color);
                    break;
                case Kind::BlendBox:
                    canvas.blend(step.box, step.color, step.coverage);
                    literal.blend(step.box, step.color, step.coverage);
                    break;
                case Kind::BlendPixel:
                    canvas.blend(x, y, step.color, step.coverage);
                    literal.blend(x, y, step.color, step.coverage);
                    break;
            }
        }
        expectSame(canvas, literal);
    }
}

TEST(Canvas, FillsThePixelsInsideTheRoundedEdgesOfABoxAndClipsIt) {
    Canvas canvas({4, 3}, Color::black());
    // Edges round separately: 0.6 to 1 and 2.6 to 3 across, 0.4 to 0 and 1.6 to 2 down.
    canvas.fill({0.6f, 0.4f, 2.0f, 1.2f}, Color::white());  // columns 1..2, rows 0..1 from the top
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(canvas.pixel(x, y).r, x >= 1 && x <= 2 && y <= 1 ? 1.0f : 0.0f) << x << ", " << y;
    const ImageData image = canvas.image();
    // The picture stores its bottom row first, so canvas row 0 is picture row 2 of 3. Picture row
    // 0 is canvas row 2, which the fill didn't reach.
    EXPECT_EQ(image.pixels[2 * 4 + 1], (Color32{255, 255, 255, 255})) << "the top row is the picture's last";
    EXPECT_EQ(image.pixels[0 * 4 + 1], (Color32{0, 0, 0, 255}));
    // A box far larger than the canvas must be cut to it; the bottom left pixel, black until now,
    // shows that the fill reached the corner.
    canvas.fill({-10.0f, -10.0f, 100.0f, 100.0f}, Color::white());
    EXPECT_EQ(canvas.pixel(0, 2).r, 1.0f);
}

TEST(Canvas, BlendsByCoverageAndTheColoursAlpha) {
    // Each case starts from black with alpha 0.5, so the grey equals the weight of the white ink.
    // Coverage 0.5 with colour alpha 0.5 gives a weight of 0.25, which is below 0.5 and so does
    // not raise the alpha; coverage 3 counts as 1.
    const struct {
        const char* name;
        CanvasAlpha rule;
        Color color;
        float coverage;
        float expectedGrey;
        float expectedAlpha;
    } cases[] = {
        {"a quarter, alpha kept", CanvasAlpha::Kept, Color::white(), 0.25f, 0.25f, 0.5f},
        {"a quarter does not raise a half", CanvasAlpha::Raised, Color::white(), 0.25f, 0.25f, 0.5f},
        {"more than the alpha raises it", CanvasAlpha::Raised, Color::white(), 0.8f, 0.8f, 0.8f},
        {"more than all is all", CanvasAlpha::Raised, Color::white(), 3.0f, 1.0f, 1.0f},
        {"the colour's alpha scales it", CanvasAlpha::Raised, {1.0f, 1.0f, 1.0f, 0.5f}, 0.5f, 0.25f, 0.5f},
        {"no coverage, no change", CanvasAlpha::Raised, Color::white(), 0.0f, 0.0f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas({2, 1}, {0.0f, 0.0f, 0.0f, 0.5f}, c.rule);
        canvas.blend(1, 0, c.color, c.coverage);
        canvas.blend(2, 0, c.color, c.coverage);  // off the canvas
        EXPECT_FLOAT_EQ(canvas.pixel(1, 0).g, c.expectedGrey);
        EXPECT_FLOAT_EQ(canvas.pixel(1, 0).a, c.expectedAlpha);
        // The neighbour must stay black after both calls, the one on the canvas and the one just
        // past its right edge.
        EXPECT_EQ(canvas.pixel(0, 0).g, 0.0f);
    }
}

TEST(Canvas, StartsFromAPictureAndGivesItBackUnchanged) {
    const ImageData picture{{2, 2}, {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {250, 251, 252, 253}}};
    Canvas canvas(picture);
    // The picture's second row, starting with {9, 10, 11, 12}, is its top one, so it becomes
    // canvas row 0. Canvas pixel (1, 1) is then the picture's second entry, with alpha 8.
    EXPECT_FLOAT_EQ(canvas.pixel(0, 0).r, 9.0f / 255.0f) << "the picture's top row is the canvas's first";
    EXPECT_FLOAT_EQ(canvas.pixel(1, 1).a, 8.0f / 255.0f);
    // Dividing a byte by 255 and rounding it back must return the same byte, so the comparison is
    // exact.
    EXPECT_EQ(canvas.image().pixels, picture.pixels);
}

// At scale 1 with one sample, each pixel's centre falls on a texel's centre and interpolation has
// nothing to mix. White ink on black then leaves the texel's alpha, divided by 255, in the red
// channel.
TEST(Pen, OneSampleAtTheAtlassOwnSizeDrawsEachTexelAsItIs) {
    Canvas canvas({80, 80}, {0.0f, 0.0f, 0.0f, 1.0f});
    const Glyph& g = font().glyph(U'g');
    // Whole numbers, so the pen's position adds no fraction that would move the samples off the
    // texel centres.
    const Vec2 pen{10.0f, 60.0f};
    // An em equal to the atlas's pixel size makes the scale 1, and the last argument asks for one
    // sample per pixel.
    Pen(font(), static_cast<float>(font().pixelSize()), 1).draw(canvas, U"g", pen.x, pen.y, Color::white());
    const ImageData& atlas = font().image();
    const int ax = int(std::lround(g.uvMin.x * float(atlas.size.width)));
    const int ay = int(std::lround(g.uvMin.y * float(atlas.size.height)));
    // The glyph's top lies its bearing plus its height above the baseline, and canvas rows grow
    // downwards, so both are subtracted.
    const int left = int(pen.x + g.bearing.x), top = int(pen.y - g.bearing.y - g.size.y);
    for (int row = 0; row < int(g.size.y); ++row)
        for (int column = 0; column < int(g.size.x); ++column) {
            // Atlas rows count upwards from ay, so row 0 on the canvas reads the glyph's highest
            // atlas row, ay + height - 1.
            const Color32 texel = atlas.pixels[size_t((ay + int(g.size.y) - 1 - row) * atlas.size.width + ax + column)];
            ASSERT_FLOAT_EQ(canvas.pixel(left + column, top + row).r, float(texel.a) / 255.0f) << column << ", " << row;
        }
}

TEST(Pen, PaintsExactlyWhatTheLiteralSamplingPaints) {
    const Color paper{0.95f, 0.9f, 0.8f, 1.0f}, ink{0.1f, 0.2f, 0.7f, 1.0f};
    // The cases vary scale, sample count, fractional position, clipping and alpha rule, since each
    // of these can change the arithmetic or the pixels visited.
    const struct {
        const char* name;
        float em;
        int samples;
        std::u32string text;
        float left;
        float baseline;
        CanvasAlpha rule;
        Color background;
        Color color;
    } cases[] = {
        {"small, three samples", 11.3f, 3, U"Leche ¿Año? 1,29 €", 3.4f, 20.7f, CanvasAlpha::Kept, paper, ink},
        {"the pack's sizes", 37.9f, 3, U"Whole Milk", 0.6f, 40.2f, CanvasAlpha::Kept, paper, ink},
        {"the atlas's own size, one sample", 64.0f, 1, U"gQ", 10.0f, 50.0f, CanvasAlpha::Kept, paper, ink},
        {"larger than the atlas", 90.0f, 3, U"Wg", 5.5f, 70.25f, CanvasAlpha::Kept, paper, ink},
        {"two samples, a character the atlas lacks", 20.0f, 2, U"a一 b", 7.7f, 30.1f, CanvasAlpha::Kept, paper, ink},
        {"clipped at the left and the top", 30.0f, 3, U"Jamón", -9.3f, 12.2f, CanvasAlpha::Kept, paper, ink},
        {"clipped at the right and the bottom", 30.0f, 3, U"Queso", 131.6f, 55.0f, CanvasAlpha::Kept, paper, ink},
        {"wholly off the canvas", 30.0f, 3, U"Pan", -80.0f, -40.0f, CanvasAlpha::Kept, paper, ink},
        {"translucent ink raising a clear canvas",
         14.0f,
         1,
         U"255",
         2.0f,
         20.0f,
         CanvasAlpha::Raised,
         Color::clear(),
         {1.0f, 1.0f, 1.0f, 0.6f}},
        {"over a translucent background, alpha kept",
         24.0f,
         3,
         U"Té",
         20.25f,
         30.75f,
         CanvasAlpha::Kept,
         {0.3f, 0.5f, 0.7f, 0.5f},
         {0.9f, 0.2f, 0.1f, 0.8f}},
    };
    // Small enough for the clipping cases to cross its edges: text starting at 131.6 runs past
    // column 160, and a baseline of 12.2 pushes 30-pixel capitals over the top.
    const PixelSize size{160, 48};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(size, c.background, c.rule);
        reference::Canvas literal(size, c.background, c.rule);
        // A second pass a little aside lays ink over ink, as neighbouring glyphs and lines do.
        for (const auto& [shift, color] : {std::pair{0.0f, c.color}, std::pair{0.37f, Color{0.2f, 0.9f, 0.4f, 0.8f}}}) {
            // The second pass moves 0.37 across and 0.37 x 1.6 = 0.592 down, so its samples fall
            // at other fractions of a texel. Its ink has alpha 0.8, so the first pass shows
            // through and any difference there carries on.
            Pen(font(), c.em, c.samples).draw(canvas, c.text, c.left + shift, c.baseline + shift * 1.6f, color);
            // Takes the same argument expressions as the call above. Different rounding in a
            // position would already break the bitwise comparison.
            reference::draw(literal, font(), c.em, c.samples, c.text, c.left + shift, c.baseline + shift * 1.6f, color);
        }
        expectSame(canvas, literal);
    }
}

TEST(TextBox, WrapsBetweenWordsOnlyAndNeverBreaksAWord) {
    const Pen pen(font(), 20.0f);
    const struct {
        const char* name;
        std::u32string text;
        // The limit is the measured width of this text rather than a number, so the cases don't
        // depend on the font's metrics.
        std::u32string widthOf;
        std::vector<std::u32string> lines;
    } cases[] = {
        {"between words", U"one two three", U"one two", {U"one two", U"three"}},
        {"spaces gather", U"  one   two ", U"one two", {U"one two"}},
        {"a line feed breaks", U"one\ntwo", U"one two", {U"one", U"two"}},
        {"a long word stands whole on its own line", U"ab abcdefgh cd", U"abcd", {U"ab", U"abcdefgh", U"cd"}},
        {"a long first word too", U"abcdefgh", U"abcd", {U"abcdefgh"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In the first case the first line is exactly as wide as the limit, so a line that just
        // fits must not be broken.
        EXPECT_EQ(wrap(pen, c.text, pen.width(c.widthOf)), c.lines);
    }
}

TEST(TextBox, FitShrinksUntilTheLinesFitWithoutBreakingAWord) {
    const CanvasBox box{0.0f, 0.0f, 200.0f, 50.0f};
    // The two numbers after the box are the largest and the smallest em size to try.
    const TextBlock small = fit(font(), U"Leche", box, 40.0f, 10.0f);
    EXPECT_EQ(small.em, 40.0f) << "a short text keeps the largest size";
    EXPECT_EQ(small.lines, std::vector<std::u32string>{U"Leche"});

    const TextBlock longer = fit(font(), U"Leche entera de vaca pasteurizada", box, 40.0f, 10.0f);
    EXPECT_LT(longer.em, 40.0f);
    // The height is checked with a pen of the size that was chosen, because line height changes
    // with it.
    EXPECT_LE(float(longer.lines.size()) * Pen(font(), longer.em).lineHeight(), box.height);
    EXPECT_GT(longer.lines.size(), 1u);

    const float letter = Pen(font(), 20.0f).width(U"m") + 1.0f;  // each letter fits alone, no two do
    // Largest and smallest are both 20, so shrinking can't help. Sixteen letters need sixteen
    // lines, and only the whole lines that fit into a height of 30 may remain.
    const TextBlock cut = fit(font(), U"a b c d e f g h i j k l m n o p", {0, 0, letter, 30.0f}, 20.0f, 20.0f);
    EXPECT_EQ(cut.lines.size(), size_t(std::floor(30.0f / Pen(font(), 20.0f).lineHeight())))
        << "at the smallest, the lines that do not fit are left out";
}

TEST(TextBox, AWordWiderThanTheBoxShrinksBelowTheSmallestRatherThanBreak) {
    const float wordAt20 = Pen(font(), 20.0f).width(U"Pasteurizada");
    // Text width grows in proportion to the em size, so a box of 80% of the width at 20 needs
    // about 16: below the smallest size asked for, but above half of it.
    const CanvasBox box{0.0f, 0.0f, wordAt20 * 0.8f, 100.0f};
    const TextBlock shrunk = fit(font(), U"Leche Pasteurizada", box, 40.0f, 20.0f);
    EXPECT_LT(shrunk.em, 20.0f);
    EXPECT_GE(shrunk.em, 10.0f);
    EXPECT_LE(Pen(font(), shrunk.em).width(U"Pasteurizada"), box.width);
    EXPECT_EQ(shrunk.lines, (std::vector<std::u32string>{U"Leche", U"Pasteurizada"}));

    // A box of 30% would need about 6, which is under the limit of 10. The word then stays whole
    // and is wider than its box.
    const TextBlock floor = fit(font(), U"Pasteurizada", {0.0f, 0.0f, wordAt20 * 0.3f, 100.0f}, 40.0f, 20.0f);
    EXPECT_GE(floor.em, 10.0f) << "never below half the smallest";
    EXPECT_EQ(floor.lines, std::vector<std::u32string>{U"Pasteurizada"}) << "and still whole";
}

TEST(TextBox, PlacesEachLineAcrossTheBoxByItsAlignment) {
    const CanvasBox box{20.0f, 10.0f, 160.0f, 40.0f};
    // The width left over when the word is drawn at 24, the largest size given below. Centring
    // moves the text by half of it and right alignment by all of it.
    const float slack = box.width - Pen(font(), 24.0f).width(U"Caja");
    // Draws on a fresh white canvas each time, so ink from one alignment can't widen the columns
    // measured for the next.
    const auto drawn = [&](TextAlignment alignment) {
        Canvas canvas({200, 60}, Color::white());
        drawText(canvas, font(), "Caja", box, {24.0f, 12.0f, Color::black(), alignment});
        return inkColumns(canvas);
    };
    const auto [leftFirst, leftLast] = drawn(TextAlignment::Left);
    // The looser tolerance leaves room for the gap between the pen's position and the first
    // letter's ink.
    EXPECT_NEAR(float(leftFirst), box.left, 3.0f);
    const struct {
        const char* name;
        TextAlignment alignment;
        float shift;
    } cases[] = {
        {"centre", TextAlignment::Center, slack / 2.0f},
        {"right", TextAlignment::Right, slack},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [first, last] = drawn(c.alignment);
        // Measured against the left-aligned drawing, so the first letter's own gap cancels out and
        // one column is enough for rounding.
        EXPECT_NEAR(float(first), float(leftFirst) + c.shift, 1.0f);
        EXPECT_NEAR(float(last), float(leftLast) + c.shift, 1.0f);
    }
    // Both calls share one canvas, so a mark from either would show. The second box has height but
    // no width.
    Canvas canvas({200, 60}, Color::white());
    drawText(canvas, font(), "", box, {24.0f, 12.0f, Color::black(), TextAlignment::Left});
    drawText(canvas, font(), "Caja", {20.0f, 10.0f, 0.0f, 40.0f}, {24.0f, 12.0f, Color::black(), TextAlignment::Left});
    // -1 is what `inkColumns` gives when it finds no dark column.
    EXPECT_EQ(inkColumns(canvas).first, -1) << "no text, or a box without area, draws nothing";
}

}  // namespace
