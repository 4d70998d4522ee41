/*
 * Draws dwell maps and walked routes over a picture of the store and adds a legend beneath. Both
 * pictures start from framed, which copies the background and leaves a white strip of
 * kLegendHeight below it. The heatmap blends its colours into that image before a Legend is made
 * from it, while the route picture draws its lines on the Legend's own canvas. The finished image
 * is taken from the Legend, and the bar labels invert the scale used for the colours.
 */
#include "analysis/StudyPictures.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/paint/Canvas.h"
#include "engine/paint/CodePoints.h"
#include "engine/paint/FontAtlas.h"
#include "engine/paint/ImagePixels.h"
#include "engine/paint/Pen.h"

namespace analysis {

namespace {

using engine::Color;
using engine::render::Canvas;
using engine::render::CanvasBox;

// Within the 72-pixel strip the title's baseline is at 20, the bar runs from 30 to 44, its ticks
// to 48, and the tick labels have their baseline at 64.
constexpr int kFontPixels = 14;
constexpr int kMargin = 10;
constexpr int kBarTop = 30;  // from the strip's top
constexpr int kBarHeight = 14;
constexpr int kMarkSize = 11;
constexpr float kFadeBelow = 0.35f;  // the share of the scale over which the heat fades in from clear
constexpr float kHeatOpacity = 0.8f;

// The background on top and a white strip beneath it.
codec::Image framed(const codec::Image& background) {
    codec::Image out(background.width, background.height + kLegendHeight);
    std::fill(out.pixels.begin(), out.pixels.end(), uint8_t{255});
    for (int y = 0; y < background.height; ++y)
        std::copy_n(background.row(y), static_cast<size_t>(background.width) * 4, out.row(y));
    return out;
}

// The fourth byte is left as it is. The colour's parts run from 0 to 1 and the pixel's from 0 to
// 255: 200 under a part of 1.0 at alpha 0.8 gives 200 * 0.2 + 255 * 0.8 = 244.
void blendPixel(uint8_t* bgra, Color c, float alpha) {
    const auto mix = [alpha](uint8_t under, float over) {
        return static_cast<uint8_t>(std::lround(under * (1.0f - alpha) + over * 255.0f * alpha));
    };
    bgra[0] = mix(bgra[0], c.b);
    bgra[1] = mix(bgra[1], c.g);
    bgra[2] = mix(bgra[2], c.r);
}

std::string number(double value) {
    if (value == 0.0) return "0";
    return fmt::format("{:.3g}", value);
}

// Text and boxes in the legend strip, given from the strip's top.
class Legend {
public:
    explicit Legend(const codec::Image& image, const engine::render::FontAtlas& font)
        : top_(image.height - kLegendHeight),
          pen_(font, kFontPixels, 1),
          canvas_(engine::render::pixelsFromImage(image)) {}

    Canvas& canvas() { return canvas_; }
    float stripTop() const { return static_cast<float>(top_); }
    float text(const std::string& line, float left, float baseline) {
        const std::u32string decoded = engine::render::decodeUtf8(line);
        pen_.draw(canvas_, decoded, left, stripTop() + baseline, Color::black());
        return pen_.width(decoded);
    }
    // A bar of the colour map from t = 0 to 1, with ticks at the quarters labelled by `label(t)`.
    template <class Label>
    void bar(ColorMap colors, float width, Label label) {
        // Dividing by width - 1 lets the last column reach t = 1: at width 400 it is 399 / 399.
        // The ticks use the same span, so the middle one stands at 10 + 399 / 2 = 209.5.
        for (int x = 0; x < static_cast<int>(width); ++x)
            canvas_.fill({kMargin + static_cast<float>(x), stripTop() + kBarTop, 1.0f, kBarHeight},
                         mapColor(colors, static_cast<float>(x) / (width - 1.0f)));
        for (int q = 0; q <= 4; ++q) {
            const float x = kMargin + (width - 1.0f) * static_cast<float>(q) / 4.0f;
            canvas_.fill({x, stripTop() + kBarTop + kBarHeight, 1.0f, 4.0f}, Color::black());
            const std::string tick = label(static_cast<float>(q) / 4.0f);
            const float half = pen_.width(engine::render::decodeUtf8(tick)) / 2.0f;
            text(tick, std::max(0.0f, x - half), kBarTop + kBarHeight + 20.0f);
        }
    }
    codec::Image image() const { return engine::render::imageFromPixels(canvas_.image()); }

private:
    int top_;
    engine::render::Pen pen_;
    Canvas canvas_;
};

float barWidth(const codec::Image& image) { return static_cast<float>(std::min(image.width - 4 * kMargin, 400)); }

void mark(Canvas& canvas, float x, float y) {
    canvas.fill({x - kMarkSize / 2.0f, y - kMarkSize / 2.0f, kMarkSize, kMarkSize}, Color::black());
    canvas.fill({x - kMarkSize / 2.0f + 2, y - kMarkSize / 2.0f + 2, kMarkSize - 4, kMarkSize - 4},
                Color{1.0f, 0.2f, 0.6f, 1.0f});
}

struct Place {
    float x, y;  // canvas pixels, y down
};

// v grows upwards and pixel rows grow downwards, so v = 1 is the top edge.
Place placeOf(const TrackPoint& point, const codec::Image& background) {
    return {point.u * static_cast<float>(background.width), (1.0f - point.v) * static_cast<float>(background.height)};
}

void drawTrack(Canvas& canvas, const Participant& visit, const codec::Image& background, float longest, ColorMap colors,
               float thickness) {
    for (size_t i = 1; i < visit.track.size(); ++i) {
        const Place a = placeOf(visit.track[i - 1], background);
        const Place b = placeOf(visit.track[i], background);
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        // Squares are stamped at most one pixel apart, so the line has no gaps: a length of 2.4
        // gives 3 steps and 4 squares. At least one step keeps the division below defined when
        // both points coincide.
        const int steps = std::max(1, static_cast<int>(std::ceil(length)));
        const Color color = mapColor(colors, static_cast<float>(visit.track[i].time) / longest);
        for (int s = 0; s <= steps; ++s) {
            const float f = static_cast<float>(s) / static_cast<float>(steps);
            canvas.fill({a.x + (b.x - a.x) * f - thickness / 2, a.y + (b.y - a.y) * f - thickness / 2, thickness,
                         thickness},
                        color);
        }
    }
}

// Where the visit was when it bought each item: its last track point at or before the purchase.
void drawPurchases(Canvas& canvas, const Participant& visit, const codec::Image& background) {
    for (double time : visit.purchases) {
        // The search needs the track in time order. It finds the first point after the purchase,
        // and the one before it is marked: with points at 0, 1 and 2 a purchase at 1 is marked at
        // 1. A purchase earlier than the first point gets no mark.
        auto after = std::upper_bound(visit.track.begin(), visit.track.end(), time,
                                      [](double t, const TrackPoint& p) { return t < p.time; });
        if (after == visit.track.begin()) continue;
        const Place at = placeOf(*std::prev(after), background);
        mark(canvas, at.x, at.y);
    }
}

}  // namespace

PictureStyle pictureStyle(ColorMap colors, const std::filesystem::path& font) {
    return {colors, std::make_shared<const engine::render::FontAtlas>(font, kFontPixels)};
}

codec::Image heatmapPicture(const codec::Image& background, const DwellMap& map, float top, const std::string& unit,
                            const std::string& title, const PictureStyle& style) {
    codec::Image out = framed(background);
    for (int y = 0; y < map.size.height && y < background.height; ++y)
        for (int x = 0; x < map.size.width && x < background.width; ++x) {
            const float value = map.values[static_cast<size_t>(y) * map.size.width + x];
            // Written as a negation so that a NaN top is skipped too; a top of 0 would divide by
            // zero in the next step.
            if (!(top > 0.0f) || value <= 0.0f) continue;
            // A quarter of the top gives t = 0.5. Opacity climbs to kHeatOpacity at t = 0.35, so t
            // = 0.175 is drawn at 0.4.
            const float t = std::sqrt(value / top);
            blendPixel(out.row(y) + static_cast<size_t>(x) * 4, mapColor(style.colors, t),
                       kHeatOpacity * std::min(1.0f, t / kFadeBelow));
        }
    Legend legend(out, *style.font);
    legend.text(fmt::format("{}: mean dwell per participant, {} (square-root scale)", title, unit), kMargin, 20.0f);
    // Squaring undoes the root: with a top of 8 the ticks read 0, 0.5, 2, 4.5 and 8.
    legend.bar(style.colors, barWidth(out), [top](float t) { return number(static_cast<double>(t) * t * top); });
    return legend.image();
}

codec::Image routePicture(const codec::Image& background, const std::vector<const Participant*>& visits,
                          const std::string& title, const PictureStyle& style) {
    // Starting from 1 keeps the division by longest defined with no visits or only visits of zero
    // length.
    float longest = 1.0f;
    for (const Participant* visit : visits) longest = std::max(longest, static_cast<float>(visit->seconds));
    Legend legend(framed(background), *style.font);
    const float thickness = visits.size() > 1 ? 2.0f : 3.0f;
    for (const Participant* visit : visits)
        drawTrack(legend.canvas(), *visit, background, longest, style.colors, thickness);
    // The purchases come in a second pass so that no later route is drawn over a square.
    for (const Participant* visit : visits) drawPurchases(legend.canvas(), *visit, background);
    legend.text(fmt::format("{}: route coloured by time since the visit began, seconds", title), kMargin, 20.0f);
    const float width = barWidth(background);
    legend.bar(style.colors, width, [longest](float t) { return number(static_cast<double>(t) * longest); });
    const float markX = kMargin + width + 3.0f * kMargin;
    mark(legend.canvas(), markX, legend.stripTop() + kBarTop + kBarHeight / 2.0f);
    legend.text("an item bought", markX + kMarkSize, kBarTop + kBarHeight / 2.0f + 5.0f);
    return legend.image();
}

}  // namespace analysis
