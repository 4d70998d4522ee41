#include "heatmap/HeatmapLegend.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/paint/FontAtlas.h"
#include "engine/paint/ImagePixels.h"
#include "engine/paint/Pen.h"
#include "heatmap/Heatmap.h"
#include "heatmap/HeatmapImage.h"

using heatmap::Heatmap;

namespace {

using Bgra = std::array<uint8_t, 4>;

constexpr const char* kFont = "scenes/fonts/DejaVuSans.ttf";

// A pixel counted from the bottom left, as the legend places itself.
Bgra pixel(const codec::Image& image, int x, int y) {
    const uint8_t* p = image.row(image.height - 1 - y) + 4 * x;
    return {p[0], p[1], p[2], p[3]};
}

// The pixels of the columns [x0, x1) and rows [y0, y1) from the bottom that are nearly white and drawn: the
// clear picture is white too, but at alpha 0.
int inkIn(const codec::Image& image, int x0, int x1, int y0, int y1) {
    int ink = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Bgra p = pixel(image, x, y);
            ink += p[0] > 200 && p[1] > 200 && p[2] > 200 && p[3] >= 153;
        }
    return ink;
}

// The empty heatmap, clear white, as `aisle heatmap` draws it without points or background.
codec::Image clearHeatmap() { return engine::render::imageFromPixels(heatmap::heatmapImage({}, {600, 200}, 40)); }

const heatmap::LegendScale kPointScale{1.0, heatmap::pointsCaption(40)};

}  // namespace

TEST(HeatmapLegend, TheRampLiesOnADarkBoxThatShowsOnAClearPicture) {
    codec::Image image = clearHeatmap();
    heatmap::drawLegend(image, kFont, kPointScale);
    EXPECT_EQ(pixel(image, 6, 6), (Bgra{102, 102, 102, 153})) << "white darkened to 40 %, at least 60 % opaque";
    EXPECT_EQ(pixel(image, 10, 12), (Bgra{255, 0, 0, 255})) << "level 1 is plain blue";
    EXPECT_EQ(pixel(image, 10 + 254 * 2 + 1, 25), (Bgra{0, 0, 255, 255})) << "level 255 is red";
    EXPECT_EQ(pixel(image, 10 + 99 * 2, 27), (Bgra{255, 255, 255, 255})) << "the tick of level 100";
    EXPECT_EQ(pixel(image, 10 + 99 * 2 + 1, 27), (Bgra{102, 102, 102, 153})) << "one pixel wide";
    EXPECT_EQ(pixel(image, 4, 4), (Bgra{255, 255, 255, 0})) << "outside the box the picture is untouched";
    EXPECT_EQ(pixel(image, 300, 150), (Bgra{255, 255, 255, 0}));
}

TEST(HeatmapLegend, EachMarkedLevelHasItsValueAboveItsTickAndTheCaptionAboveThem) {
    codec::Image image = clearHeatmap();
    heatmap::drawLegend(image, kFont, kPointScale);
    const engine::render::FontAtlas font(kFont, 14);
    const engine::render::Pen pen(font, 14.0f);
    const int textBottom = 30, textTop = textBottom + int(font.lineHeight());
    int gapFrom = 0;
    const std::pair<int, const char*> marked[] = {{1, "0"},
                                                  {Heatmap::MINIMUM_THRESHOLD, "0.44"},
                                                  {Heatmap::BLUE_THRESHOLD, "0.65"},
                                                  {Heatmap::GREEN_THRESHOLD, "0.87"},
                                                  {Heatmap::RED_THRESHOLD, "1.02"},
                                                  {255, "1.11+"}};
    for (const auto& [level, text] : marked) {
        const std::string shown = text;
        const int left = 10 + (level - 1) * 2 - 7;
        const int right = left + int(pen.width(std::u32string(shown.begin(), shown.end()))) + 1;
        SCOPED_TRACE(shown);
        EXPECT_GE(inkIn(image, left, right, textBottom, textTop), 8 * int(shown.size())) << "every character shows";
        EXPECT_EQ(inkIn(image, gapFrom, left, textBottom, textTop), 0) << "nothing but the values is written";
        gapFrom = std::max(gapFrom, right);
    }
    const std::string caption = heatmap::pointsCaption(40);
    const int captionRight = 10 + int(pen.width(std::u32string(caption.begin(), caption.end())));
    EXPECT_GE(inkIn(image, 10, captionRight, textTop, textTop + int(font.lineHeight()) + 10), 200) << "the caption";
    EXPECT_LE(heatmap::legendHeight(kFont), 100) << "the box stays low";
    EXPECT_EQ(pixel(image, 20, heatmap::legendHeight(kFont) + 1), (Bgra{255, 255, 255, 0})) << "above the box";
}

TEST(HeatmapLegend, ALevelCountsThePointsThatReachedThePixel) {
    const auto levelAt = [](const std::vector<engine::Vec3>& points, int x) {
        const engine::render::ImageData heat = heatmap::heatmapImage(points, {200, 1}, 40);
        return engine::render::toColor(heat.pixels[static_cast<size_t>(x)]).a;
    };
    // The picture's alpha is half the level (Heatmap.h): the level is twice it.
    const auto value = [&](const std::vector<engine::Vec3>& points, int x) {
        return heatmap::levelValue(int(std::lround(levelAt(points, x) * 2 * 255)), 1.0);
    };
    // A stamp's pixel takes the outermost ring that reached it, and the rings' offsets are truncated: a point
    // may count up to one ring's step (1 / radius) less than its distance says.
    // Read back from the picture's alpha, the level may be one off.
    const double ring = 1.0 / 40 + heatmap::levelValue(1, 1.0);
    EXPECT_NEAR(value({{100, 0, 0}}, 100), 1.0, ring) << "one point at its centre";
    EXPECT_NEAR(value({{100, 0, 0}}, 120), 0.5, ring) << "half its radius away";
    EXPECT_NEAR(value({{80, 0, 0}, {120, 0, 0}}, 100), 1.0, 2 * ring) << "two points, each half their radius away";
    EXPECT_NEAR(value({{100, 0, 0}, {100, 0, 0}}, 100), heatmap::levelValue(255, 1.0), 0.01) << "the top: saturated";
    EXPECT_DOUBLE_EQ(heatmap::levelValue(230, 0.5), heatmap::levelValue(230, 1.0) / 2) << "a sample of half a second";
}
