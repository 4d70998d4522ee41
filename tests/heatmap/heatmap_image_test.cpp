#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "bench/heatmap_reference.h"
#include "engine/render/Color32.h"
#include "heatmap/Heatmap.h"
#include "heatmap/HeatmapImage.h"

using engine::Vec3;
using engine::render::Color32;
using engine::render::ImageData;
using engine::render::PixelSize;
using heatmap::Heatmap;
using heatmap::heatmapImage;

namespace {

constexpr PixelSize kSize{200, 200};
constexpr Color32 kTransparent{255, 255, 255, 0};

Color32 at(const ImageData& image, int x, int y) { return image.pixels[static_cast<size_t>(y * image.size.width + x)]; }

bool transparent(const ImageData& image) {
    for (const Color32& p : image.pixels)
        if (p != kTransparent) return false;
    return true;
}

struct Rgb {
    int r, g, b;
};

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
        std::vector<engine::Color> pixel = {engine::render::toColor(Color32{255, 255, 255, uint8_t(c.level)})};
        Heatmap::Colorize(pixel);
        EXPECT_NEAR(pixel[0].r * 255.0f, c.color.r, 1e-3) << c.name;
        EXPECT_NEAR(pixel[0].g * 255.0f, c.color.g, 1e-3) << c.name;
        EXPECT_NEAR(pixel[0].b * 255.0f, c.color.b, 1e-3) << c.name;
        EXPECT_NEAR(pixel[0].a * 255.0f, c.level * 0.5f, 1e-3) << c.name;
    }
    std::vector<engine::Color> untouched = {{1, 1, 1, 0}, {0.2f, 0.3f, 0.4f, 0}};
    const std::vector<engine::Color> before = untouched;
    Heatmap::Colorize(untouched);
    EXPECT_EQ(untouched, before) << "level 0 stays as it is";
}

TEST(HeatmapImage, OnePointOfRadius40) {
    const Vec3 point[] = {{100, 100, 5}};
    const ImageData image = heatmapImage(point, kSize, 40);
    EXPECT_EQ(at(image, 100, 100), (Color32{175, 255, 0, 112})) << "level 224, green band, at half opacity";
    int farthest = 0;
    for (int y = 0; y < kSize.height; ++y)
        for (int x = 0; x < kSize.width; ++x) {
            const Color32 p = at(image, x, y);
            if (p == kTransparent) continue;
            const double distance = std::hypot(x - 100, y - 100);
            farthest = std::max(farthest, static_cast<int>(distance));
            // Only rings 23 to 39 reach beyond 22 pixels, and they are all below the minimum band.
            if (distance > 22.0) {
                EXPECT_TRUE(p.r == 0 && p.g == 0 && p.b == 255) << "plain blue at " << x << ", " << y;
            }
        }
    EXPECT_EQ(farthest, 39) << "the outermost ring is 39";
}

TEST(HeatmapImage, RepeatedPointsSaturateToRed) {
    const Vec3 twice[] = {{100, 100, 0}, {100.9f, 100.2f, 0}};
    const Color32 centre = at(heatmapImage(twice, kSize, 40), 100, 100);
    EXPECT_TRUE(centre.r == 255 && centre.g == 0 && centre.b == 0) << "pure red";
    EXPECT_TRUE(centre.a == 127 || centre.a == 128) << int(centre.a);
}

TEST(HeatmapImage, RadiusOneDrawsRingZeroOnly) {
    const Vec3 point[] = {{10.5f, 20.5f, 0}};
    const ImageData image = heatmapImage(point, kSize, 1);
    int drawn = 0;
    for (const Color32& p : image.pixels) drawn += p != kTransparent;
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(at(image, 10, 20), (Color32{223, 255, 0, 115})) << "0.9 stores as level 230, green band";
}

TEST(HeatmapImage, CoordinatesTruncateTowardZero) {
    const Vec3 fractional[] = {{-0.7f, 50.9f, 3}};
    const Vec3 whole[] = {{0, 50, 0}};
    EXPECT_EQ(heatmapImage(fractional, kSize, 10).pixels, heatmapImage(whole, kSize, 10).pixels);
}

TEST(HeatmapImage, NothingToStampIsFullyTransparent) {
    const Vec3 point[] = {{100, 100, 0}};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Vec3 unreachable[] = {{nan, 10, 0}, {1e20f, 10, 0}, {-3e9f, -3e9f, 0}, {500, 500, 0}};
    EXPECT_TRUE(transparent(heatmapImage(point, kSize, 0)));
    EXPECT_TRUE(transparent(heatmapImage(point, kSize, -3)));
    EXPECT_TRUE(transparent(heatmapImage({}, kSize, 40)));
    EXPECT_TRUE(transparent(heatmapImage(unreachable, kSize, 40)));
    EXPECT_EQ(heatmapImage(point, kSize, 40).pixels.size(), 200u * 200u);
}

TEST(HeatmapImage, MatchesTheLiteralAlgorithmPixelForPixel) {
    constexpr PixelSize size{96, 64};
    std::mt19937 random(11);
    std::uniform_real_distribution<float> x(-60.0f, 156.0f);
    std::uniform_real_distribution<float> y(-60.0f, 124.0f);
    std::vector<Vec3> points;
    for (int i = 0; i < 60; ++i) points.emplace_back(x(random), y(random), 0.0f);
    const Vec3 edges[] = {{0, 0, 0}, {-0.5f, 63.9f, 0}, {95.99f, -0.2f, 0}, {96, 64, 0}, {-39.5f, 30, 0}};
    points.insert(points.end(), std::begin(edges), std::end(edges));
    for (int i = 0; i < 4; ++i) points.emplace_back(48.3f, 32.7f, 0.0f);  // saturates
    for (int radius : {1, 2, 7, 40}) {
        const ImageData fast = heatmapImage(points, size, radius);
        const ImageData literal = heatmap::reference::createHeatmap(points, size, radius);
        ASSERT_EQ(fast.pixels.size(), literal.pixels.size());
        size_t differing = 0;
        for (size_t i = 0; i < fast.pixels.size(); ++i) differing += fast.pixels[i] != literal.pixels[i];
        EXPECT_EQ(differing, 0u) << "radius " << radius;
        EXPECT_FALSE(transparent(fast));
    }
}
