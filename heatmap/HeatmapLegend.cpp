#include "heatmap/HeatmapLegend.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include <fmt/format.h>

#include "engine/paint/Canvas.h"
#include "engine/paint/CodePoints.h"
#include "engine/paint/Color32.h"
#include "engine/paint/FontAtlas.h"
#include "engine/paint/ImagePixels.h"
#include "engine/paint/Pen.h"
#include "heatmap/Heatmap.h"
#include "heatmap/HeatmapStamp.h"

namespace heatmap {

namespace {

using engine::Color;
using engine::render::Canvas;
using engine::render::CanvasBox;
using engine::render::Color32;

constexpr int kMargin = 10;
constexpr int kBarHeight = 16;
constexpr int kTickHeight = 4;
constexpr int kFontPixels = 14;
constexpr int kTopLevel = 255;
constexpr int kBarTop = kMargin + kBarHeight;  // counted from the bottom, as all the legend's places are

// A box given from the picture's bottom row up, as the heatmap counts pixels, on the top-down canvas.
CanvasBox fromBottom(const Canvas& canvas, int left, int bottom, int width, int height) {
    return {static_cast<float>(left), static_cast<float>(canvas.size().height - bottom - height),
            static_cast<float>(width), static_cast<float>(height)};
}

// The ramp's colour of a level as the heatmap stores it, at full opacity so the legend reads clearly.
Color levelColor(int level) {
    Color c = engine::render::toColor(Color32{255, 255, 255, static_cast<uint8_t>(level)});
    Heatmap::Colorize(std::span(&c, 1));
    Color32 stored = engine::render::toColor32(c);
    stored.a = 255;
    return engine::render::toColor(stored);
}

// From the bottom: the bar, its ticks, a line of numbers above them and the caption's line above that.
int boxTop(float lineHeight) {
    return kBarTop + kTickHeight + 2 * static_cast<int>(std::ceil(lineHeight)) + 3 * kMargin;
}

// The bar with a column two pixels wide per level, on a darkened box with room for the text above it.
void drawBar(Canvas& canvas, float lineHeight) {
    canvas.blend(fromBottom(canvas, kMargin / 2, kMargin / 2, kMargin * 4 + kTopLevel * 2 - kMargin / 2,
                            boxTop(lineHeight) - kMargin / 2),
                 Color::black(), 0.6f);
    for (int level = 1; level <= kTopLevel; ++level)
        canvas.fill(fromBottom(canvas, kMargin + (level - 1) * 2, kMargin, 2, kBarHeight), levelColor(level));
}

// "0" for the first level, the value for a band's, and "value+" for the top, where the levels saturate.
std::string levelText(int level, double perPoint) {
    if (level == 1) return "0";
    const std::string value = fmt::format("{:.2f}", levelValue(level, perPoint));
    return level == kTopLevel ? value + "+" : value;
}

void write(Canvas& canvas, const engine::render::FontAtlas& font, const std::string& text, int x, int baseline) {
    engine::render::Pen(font, kFontPixels, 1)
        .draw(canvas, engine::render::decodeUtf8(text), static_cast<float>(x),
              static_cast<float>(canvas.size().height - baseline), Color::white());
}

// A tick above the level's column and its value centred roughly over it.
void drawLevel(Canvas& canvas, const engine::render::FontAtlas& font, int level, double perPoint) {
    const int x = kMargin + (level - 1) * 2;
    canvas.fill(fromBottom(canvas, x, kBarTop, 1, kTickHeight), Color::white());
    write(canvas, font, levelText(level, perPoint), x - kFontPixels / 2,
          kBarTop + kTickHeight + static_cast<int>(font.descender()) + 2);
}

codec::Image bottomRows(const codec::Image& image, int rows) {
    codec::Image band(image.width, std::min(rows, image.height));
    const int first = image.height - band.height;
    for (int y = 0; y < band.height; ++y)
        std::copy_n(image.row(first + y), static_cast<size_t>(image.width) * 4, band.row(y));
    return band;
}

}  // namespace

double levelValue(int level, double perPoint) {
    return static_cast<double>(level) / (static_cast<double>(HeatmapStamp::kCentreAlpha) * 255.0) * perPoint;
}

std::string pointsCaption(int radius) {
    return fmt::format("points at a pixel (each 1 at its centre, 0 at {} px)", radius);
}

int legendHeight(const std::filesystem::path& font) {
    return boxTop(engine::render::FontAtlas(font, kFontPixels).lineHeight());
}

void drawLegend(codec::Image& image, const std::filesystem::path& font, const LegendScale& scale) {
    const engine::render::FontAtlas atlas(font, kFontPixels);
    // All the legend draws lies in its box at the bottom, so only the box's rows go through the canvas.
    codec::Image band = bottomRows(image, boxTop(atlas.lineHeight()));
    Canvas canvas(engine::render::pixelsFromImage(band), engine::render::CanvasAlpha::Raised);
    drawBar(canvas, atlas.lineHeight());
    for (int level : {1, Heatmap::MINIMUM_THRESHOLD, Heatmap::BLUE_THRESHOLD, Heatmap::GREEN_THRESHOLD,
                      Heatmap::RED_THRESHOLD, kTopLevel})
        drawLevel(canvas, atlas, level, scale.perPoint);
    write(canvas, atlas, scale.caption, kMargin,
          kBarTop + kTickHeight + static_cast<int>(std::ceil(atlas.lineHeight())) + kMargin +
              static_cast<int>(atlas.descender()) + 2);
    band = engine::render::imageFromPixels(canvas.image());
    const int first = image.height - band.height;
    for (int y = 0; y < band.height; ++y)
        std::copy_n(band.row(y), static_cast<size_t>(band.width) * 4, image.row(first + y));
}

}  // namespace heatmap
