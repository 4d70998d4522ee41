#include "heatmap/HeatmapLegend.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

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

}  // namespace

TEST(HeatmapLegend, TheRampLiesOnADarkBoxThatShowsOnAClearPicture) {
    codec::Image image = clearHeatmap();
    heatmap::drawLegend(image, kFont);
    EXPECT_EQ(pixel(image, 6, 6), (Bgra{102, 102, 102, 153})) << "white darkened to 40 %, at least 60 % opaque";
    EXPECT_EQ(pixel(image, 10, 12), (Bgra{255, 0, 0, 255})) << "level 1 is plain blue";
    EXPECT_EQ(pixel(image, 10 + 254 * 2 + 1, 25), (Bgra{0, 0, 255, 255})) << "level 255 is red";
    EXPECT_EQ(pixel(image, 10 + 99 * 2, 27), (Bgra{255, 255, 255, 255})) << "the tick of level 100";
    EXPECT_EQ(pixel(image, 10 + 99 * 2 + 1, 27), (Bgra{102, 102, 102, 153})) << "one pixel wide";
    EXPECT_EQ(pixel(image, 4, 4), (Bgra{255, 255, 255, 0})) << "outside the box the picture is untouched";
    EXPECT_EQ(pixel(image, 300, 150), (Bgra{255, 255, 255, 0}));
}

TEST(HeatmapLegend, EachMarkedLevelHasItsNumberAboveItsTick) {
    codec::Image image = clearHeatmap();
    heatmap::drawLegend(image, kFont);
    const engine::render::FontAtlas font(kFont, 14);
    const engine::render::Pen pen(font, 14.0f);
    const int textBottom = 30, textTop = textBottom + int(font.lineHeight());
    int gapFrom = 0;
    for (int level : {1, Heatmap::MINIMUM_THRESHOLD, Heatmap::BLUE_THRESHOLD, Heatmap::GREEN_THRESHOLD,
                      Heatmap::RED_THRESHOLD, 255}) {
        const std::string digits = std::to_string(level);
        const int left = 10 + (level - 1) * 2 - 7;
        const int right = left + int(pen.width(std::u32string(digits.begin(), digits.end()))) + 1;
        SCOPED_TRACE(digits);
        EXPECT_GE(inkIn(image, left, right, textBottom, textTop), 12 * int(digits.size())) << "every digit shows";
        EXPECT_EQ(inkIn(image, gapFrom, left, textBottom, textTop), 0) << "nothing but the numbers is written";
        gapFrom = std::max(gapFrom, right);
    }
}
