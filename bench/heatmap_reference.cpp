/*
 * Adds the stamps of the points into the alpha of a white image, then colours the image. A fresh
 * map gathers the stamp of each point, so overlapping samples of one point count once, while the
 * stamps of different points add up. Colouring comes after the last point, since the sums are kept
 * in the very pixels it rewrites.
 */
#include "bench/heatmap_reference.h"

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "engine/paint/Color32.h"
#include "heatmap/Heatmap.h"

namespace heatmap::reference {

namespace {

using engine::Color;
using engine::render::Color32;
using engine::render::toColor32;

// A stamp pixel's key, two integers stored as floats.
using StampMap = std::map<std::pair<float, float>, float>;

// A radius of 0 or less gives an empty stamp, as the ring loop does not run.
StampMap stampOf(const engine::Vec3& point, int radius) {
    StampMap stamp;
    const float step = 0.9f / static_cast<float>(radius);
    float alpha = 0.9f;
    for (int j = 0; j < radius; ++j) {
        for (int k = 0; k < 360; ++k) {
            const float cosK = static_cast<float>(std::cos(static_cast<double>(k)));
            const float sinK = static_cast<float>(std::sin(static_cast<double>(k)));
            // Centre and offset are truncated separately: x 5.7 with an offset of 0.6 gives 5 + 0
            // = 5, where truncating the sum 6.3 would give 6.
            const int px = static_cast<int>(point.x) + static_cast<int>(cosK * static_cast<float>(j));
            const int py = static_cast<int>(point.y) + static_cast<int>(sinK * static_cast<float>(j));
            // A later ring overwrites an earlier one at the same pixel, so the lower alpha stays.
            stamp[{static_cast<float>(px), static_cast<float>(py)}] = alpha;
        }
        alpha -= step;
    }
    return stamp;
}

}  // namespace

engine::render::ImageData createHeatmap(std::span<const engine::Vec3> points, engine::render::PixelSize size,
                                        int radius) {
    const int count = size.width * size.height;
    engine::render::ImageData image{size, {}};
    for (const Color& c : Heatmap::ColorArray({1, 1, 1, 0}, count)) image.pixels.push_back(toColor32(c));
    for (const engine::Vec3& point : points) {
        // Truncating a coordinate beyond the integer range is undefined; such a point reaches no pixel.
        if (!(std::fabs(point.x) < 1073741824.0f && std::fabs(point.y) < 1073741824.0f)) continue;
        for (const auto& [pixel, a] : stampOf(point, radius)) {
            const int x = static_cast<int>(pixel.first);
            const int y = static_cast<int>(pixel.second);
            if (x < 0 || y < 0 || x >= size.width || y >= size.height) continue;
            Color32& stored = image.pixels[static_cast<size_t>(y * size.width + x)];
            // The sum returns to 8 bits at each addition; carrying floats to the end could give
            // other pixels.
            stored = toColor32(Color{1, 1, 1, engine::render::toColor(stored).a + a});
        }
    }
    std::vector<Color> colors;
    for (const Color32& p : image.pixels) colors.push_back(engine::render::toColor(p));
    Heatmap::Colorize(colors);
    for (size_t i = 0; i < colors.size(); ++i) image.pixels[i] = toColor32(colors[i]);
    return image;
}

}  // namespace heatmap::reference
