/*
 * Checks the colour ramp of Heatmap::Colorize and the pictures that heatmapImage and
 * HeatmapBuilder draw from lists of points. The first tests pin single pixels to worked values;
 * the last two draw generated points and compare whole pictures, one against the reference
 * createHeatmap, the other between two thread pools. Stamps that overlap add up to a level of at
 * most 255, and that level decides a pixel's colour, with half of it as alpha. Pixels that no
 * stamp reached stay kTransparent, which is how the helpers tell drawn from undrawn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "bench/heatmap_reference.h"
#include "engine/paint/Color32.h"
#include "heatmap/Heatmap.h"
#include "heatmap/HeatmapBuilder.h"
#include "heatmap/HeatmapImage.h"
#include "util/ThreadPool.h"

using engine::Vec3;
using engine::render::Color32;
using engine::render::ImageData;
using engine::render::PixelSize;
using heatmap::Heatmap;
using heatmap::heatmapImage;

namespace {

constexpr PixelSize kSize{200, 200};
constexpr Color32 kTransparent{255, 255, 255, 0};

// Pixels lie row by row, so (100, 100) in a picture 200 wide is index 20100. The caller must keep
// x and y inside the picture.
Color32 at(const ImageData& image, int x, int y) { return image.pixels[static_cast<size_t>(y * image.size.width + x)]; }

// A picture with no pixels at all also counts as transparent, so the pixel count needs a check of
// its own.
bool transparent(const ImageData& image) {
    for (const Color32& p : image.pixels)
        if (p != kTransparent) return false;
    return true;
}

// Signed ints, because the ramp's red goes below zero at levels 200 to 202, which a byte could not
// hold.
struct Rgb {
    int r, g, b;
};

// Rows sit on both sides of each band edge, so a threshold moved by one level shows. The steps
// follow from the rows: green climbs 5 per level from 10 at level 100 to 255 at 149, blue falls 5
// per level from 245 at 150 to 0 at 199, red climbs 8 per level from -17 at 200 to 255 at 234, and
// green falls 12 per level from 240 at 235 to 0 at 255.
constexpr struct {
    const char* name;
    int level;
    Rgb color;
} kRamp[] = {
    {"lowest level", 1, {0, 0, 255}},
    {"just below the minimum band", 99, {0, 0, 255}},
    {"minimum band starts", 100, {0, 10, 255}},
    {"minimum band ends", 149, {0, 255, 255}},
    {"blue band starts", 150, {0, 255, 245}},
    {"blue band ends", 199, {0, 255, 0}},
    {"green band starts below zero red", 200, {-17, 255, 0}},
    {"last negative red", 202, {-1, 255, 0}},
    {"first positive red", 203, {7, 255, 0}},
    {"green band ends", 234, {255, 255, 0}},
    {"red band starts", 235, {235, 240, 0}},
    {"saturated", 255, {255, 0, 0}},
};

}  // namespace

TEST(HeatmapColors, EveryBandEdgeOfTheRamp) {
    for (const auto& c : kRamp) {
        // Colorize takes the level from the alpha channel and works in place, so the level goes in
        // as the alpha of a white pixel.
        std::vector<engine::Color> pixel = {engine::render::toColor(Color32{255, 255, 255, uint8_t(c.level)})};
        Heatmap::Colorize(pixel);
        // The float channels are compared at byte scale before any conversion to Color32, so a
        // negative red is still visible here.
        EXPECT_NEAR(pixel[0].r * 255.0f, c.color.r, 1e-3) << c.name;
        EXPECT_NEAR(pixel[0].g * 255.0f, c.color.g, 1e-3) << c.name;
        EXPECT_NEAR(pixel[0].b * 255.0f, c.color.b, 1e-3) << c.name;
        EXPECT_NEAR(pixel[0].a * 255.0f, c.level * 0.5f, 1e-3) << c.name;
    }
    // The second pixel is not white, so a Colorize that reset level 0 to white would be caught as
    // well.
    std::vector<engine::Color> untouched = {{1, 1, 1, 0}, {0.2f, 0.3f, 0.4f, 0}};
    const std::vector<engine::Color> before = untouched;
    Heatmap::Colorize(untouched);
    EXPECT_EQ(untouched, before) << "level 0 stays as it is";
}

TEST(HeatmapImage, OnePointOfRadius40) {
    const Vec3 point[] = {{100, 100, 5}};
    const ImageData image = heatmapImage(point, kSize, 40);
    // Level 224 is 24 steps into the green band: red is -17 + 24 * 8 = 175, and alpha is 224 / 2 =
    // 112.
    EXPECT_EQ(at(image, 100, 100), (Color32{175, 255, 0, 112})) << "level 224, green band, at half opacity";
    int farthest = 0;
    for (int y = 0; y < kSize.height; ++y)
        for (int x = 0; x < kSize.width; ++x) {
            const Color32 p = at(image, x, y);
            if (p == kTransparent) continue;
            const double distance = std::hypot(x - 100, y - 100);
            // The cast drops the fraction, so a result of 39 means that no drawn pixel lies 40 or
            // more away from the centre.
            farthest = std::max(farthest, static_cast<int>(distance));
            // Only rings 23 to 39 reach beyond 22 pixels, and they are all below the minimum band.
            if (distance > 22.0) {
                EXPECT_TRUE(p.r == 0 && p.g == 0 && p.b == 255) << "plain blue at " << x << ", " << y;
            }
        }
    EXPECT_EQ(farthest, 39) << "the outermost ring is 39";
}

TEST(HeatmapImage, RepeatedPointsSaturateToRed) {
    // Both points truncate to pixel (100, 100), so their stamps coincide and the sum at the centre
    // stops at 255.
    const Vec3 twice[] = {{100, 100, 0}, {100.9f, 100.2f, 0}};
    const Color32 centre = at(heatmapImage(twice, kSize, 40), 100, 100);
    EXPECT_TRUE(centre.r == 255 && centre.g == 0 && centre.b == 0) << "pure red";
    // Half of 255 is 127.5, so either neighbouring byte is accepted.
    EXPECT_TRUE(centre.a == 127 || centre.a == 128) << int(centre.a);
}

TEST(HeatmapImage, RadiusOneDrawsRingZeroOnly) {
    const Vec3 point[] = {{10.5f, 20.5f, 0}};
    const ImageData image = heatmapImage(point, kSize, 1);
    int drawn = 0;
    for (const Color32& p : image.pixels) drawn += p != kTransparent;
    EXPECT_EQ(drawn, 1);
    // Level 230 is 30 steps into the green band: red is -17 + 30 * 8 = 223, and alpha is 230 / 2 =
    // 115.
    EXPECT_EQ(at(image, 10, 20), (Color32{223, 255, 0, 115})) << "0.9 stores as level 230, green band";
}

TEST(HeatmapImage, CoordinatesTruncateTowardZero) {
    // Rounding down would put -0.7 in column -1 instead of 0. The differing z values also show
    // that z plays no part.
    const Vec3 fractional[] = {{-0.7f, 50.9f, 3}};
    const Vec3 whole[] = {{0, 50, 0}};
    EXPECT_EQ(heatmapImage(fractional, kSize, 10).pixels, heatmapImage(whole, kSize, 10).pixels);
}

TEST(HeatmapImage, NothingToStampIsFullyTransparent) {
    const Vec3 point[] = {{100, 100, 0}};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN, 1e20 and -3e9 do not fit a 32-bit int, and converting such a float is undefined in C++,
    // so they must be dropped before the conversion. (500, 500) converts well but lies far more
    // than 40 pixels outside.
    const Vec3 unreachable[] = {{nan, 10, 0}, {1e20f, 10, 0}, {-3e9f, -3e9f, 0}, {500, 500, 0}};
    EXPECT_TRUE(transparent(heatmapImage(point, kSize, 0)));
    EXPECT_TRUE(transparent(heatmapImage(point, kSize, -3)));
    EXPECT_TRUE(transparent(heatmapImage({}, kSize, 40)));
    EXPECT_TRUE(transparent(heatmapImage(unreachable, kSize, 40)));
    EXPECT_EQ(heatmapImage(point, kSize, 40).pixels.size(), 200u * 200u);
}

namespace {

std::vector<Vec3> scattered(PixelSize size, int count, unsigned seed) {
    std::mt19937 random(seed);
    // The margin of 60 puts some points outside the picture: with radius 40 some of those still
    // reach in and others miss it entirely. The fixed seed makes each run of a build draw the same
    // points.
    std::uniform_real_distribution<float> x(-60.0f, static_cast<float>(size.width) + 60.0f);
    std::uniform_real_distribution<float> y(-60.0f, static_cast<float>(size.height) + 60.0f);
    std::vector<Vec3> points;
    for (int i = 0; i < count; ++i) points.emplace_back(x(random), y(random), 0.0f);
    return points;
}

// Pixels that differ, or every pixel when the sizes differ.
size_t differingPixels(const ImageData& a, const ImageData& b) {
    if (a.pixels.size() != b.pixels.size()) return std::max(a.pixels.size(), b.pixels.size());
    size_t differing = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) differing += a.pixels[i] != b.pixels[i];
    return differing;
}

// On every edge and corner, just inside and just outside, and one pixel four times over (saturating).
std::vector<Vec3> onTheBorders(PixelSize size) {
    const float w = static_cast<float>(size.width);
    const float h = static_cast<float>(size.height);
    // At radius 40 the outermost ring is 39, which makes these close calls. -39.5 truncates to -39
    // and can just touch column 0, while y = -40 falls one short of row 0. In the same way h +
    // 38.9 can touch the last row, but w + 39 stops one past the last column.
    std::vector<Vec3> points = {{0, 0, 0},          {-0.5f, h - 0.1f, 0}, {w - 0.01f, -0.2f, 0}, {w, h, 0},
                                {-39.5f, h / 2, 0}, {w / 2, -40, 0},      {w + 39, h / 3, 0},    {w / 4, h + 38.9f, 0},
                                {w - 1, h - 1, 0},  {-1, -1, 0}};
    for (int i = 0; i < 4; ++i) points.emplace_back(w / 2 + 0.3f, h / 2 + 0.7f, 0.0f);
    return points;
}

}  // namespace

TEST(HeatmapImage, MatchesTheLiteralAlgorithmPixelForPixel) {
    // Radius 9 and 17 have a ring whose 8-bit sums are not a fixed step, which takes the table path.
    const struct {
        const char* name;
        PixelSize size;
        int radius;
        int scatteredPoints;
    } cases[] = {
        {"one ring", {96, 64}, 1, 60},
        {"two rings", {96, 64}, 2, 60},
        {"small radius", {96, 64}, 7, 60},
        {"a ring of uneven sums", {96, 64}, 9, 60},
        {"another ring of uneven sums", {57, 41}, 17, 40},
        {"the default radius", {96, 64}, 40, 60},
        {"the stamp larger than the picture", {31, 17}, 40, 10},
        {"one row", {120, 1}, 40, 30},
        {"one column", {1, 90}, 12, 30},
        {"rows that are not a whole number of bands", {203, 37}, 25, 80},
        {"sparse outer rings", {300, 260}, 120, 12},
    };
    heatmap::HeatmapBuilder builder;  // one builder through every case: the stamp follows the radius
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vec3> points = scattered(c.size, c.scatteredPoints, 11);
        const std::vector<Vec3> borders = onTheBorders(c.size);
        points.insert(points.end(), borders.begin(), borders.end());
        const ImageData literal = heatmap::reference::createHeatmap(points, c.size, c.radius);
        EXPECT_EQ(differingPixels(builder.build(points, c.size, c.radius), literal), 0u);
        EXPECT_EQ(differingPixels(heatmapImage(points, c.size, c.radius), literal), 0u);
        // Two blank pictures would match as well, so the reference must have drawn something for
        // the comparison to mean anything.
        EXPECT_FALSE(transparent(literal));
    }
}

TEST(HeatmapImage, TheSamePixelsOnOneThreadAsOnMany) {
    const std::vector<Vec3> points = scattered({640, 360}, 500, 5);
    // The pools are declared before the builders that take them, so they are destroyed after them.
    util::ThreadPool alone(0);
    util::ThreadPool many(6);
    heatmap::HeatmapBuilder onOne(alone);
    heatmap::HeatmapBuilder onMany(many);
    EXPECT_EQ(differingPixels(onOne.build(points, {640, 360}, 40), onMany.build(points, {640, 360}, 40)), 0u);
}
