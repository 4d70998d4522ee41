/*
 * Builds the heatmap as 8-bit levels and turns them into colours only at the end. The stamp's
 * offsets and the table of ring sums depend on the radius alone, so they are worked out once and
 * shared by the points. Each point replaces the levels under its stamp through that table, and the
 * finished levels index the ramp. The float steps follow the order of the reference, because equal
 * pixels depend on equal rounding.
 */
#include "bench/heatmap_careful.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/Color.h"
#include "engine/paint/Color32.h"
#include "heatmap/Heatmap.h"

namespace heatmap::careful {

namespace {

using engine::render::Color32;

struct Offset {
    int dx = 0;
    int dy = 0;
    int ring = 0;
};

// Every sample written into a square grid of rings, the last write to a pixel winning; then the reached
// pixels as offsets.
std::vector<Offset> stampOffsets(int radius) {
    // The outermost ring is radius - 1, so each offset stays inside the square. With radius 2 the
    // side is 5 and offset (0, 0) lands at 2 * 5 + 2 = 12. A cell still at -1 was reached by no
    // sample.
    const int side = 2 * radius + 1;
    std::vector<int> grid(static_cast<size_t>(side * side), -1);
    for (int j = 0; j < radius; ++j)
        for (int k = 0; k < 360; ++k) {
            const int dx =
                static_cast<int>(static_cast<float>(std::cos(static_cast<double>(k))) * static_cast<float>(j));
            const int dy =
                static_cast<int>(static_cast<float>(std::sin(static_cast<double>(k))) * static_cast<float>(j));
            grid[static_cast<size_t>((dy + radius) * side + dx + radius)] = j;
        }
    std::vector<Offset> offsets;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (const int ring = grid[static_cast<size_t>((dy + radius) * side + dx + radius)]; ring >= 0)
                offsets.push_back({dx, dy, ring});
    return offsets;
}

std::vector<uint8_t> ringSums(int radius) {
    std::vector<uint8_t> sums(static_cast<size_t>(radius) * 256);
    const float step = 0.9f / static_cast<float>(radius);
    float alpha = 0.9f;
    // alpha falls by repeated subtraction, as in the reference, since a multiplied step could
    // round differently. With radius 3 the rings get about 0.9, 0.6 and 0.3.
    for (int j = 0; j < radius; ++j, alpha -= step)
        for (int level = 0; level < 256; ++level)
            sums[static_cast<size_t>(j * 256 + level)] =
                engine::toByte(engine::render::toColor(Color32{255, 255, 255, static_cast<uint8_t>(level)}).a + alpha);
    return sums;
}

std::array<Color32, 256> ramp() {
    std::vector<engine::Color> colors;
    for (int level = 0; level < 256; ++level)
        colors.push_back(engine::render::toColor(Color32{255, 255, 255, static_cast<uint8_t>(level)}));
    // One colour per level is enough only while Colorize treats each colour by itself.
    Heatmap::Colorize(colors);
    std::array<Color32, 256> out;
    for (size_t i = 0; i < out.size(); ++i) out[i] = engine::render::toColor32(colors[i]);
    return out;
}

}  // namespace

engine::render::ImageData createHeatmap(std::span<const engine::Vec3> points, engine::render::PixelSize size,
                                        int radius) {
    const int width = size.width;
    const int height = size.height;
    std::vector<uint8_t> levels(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    if (radius >= 1) {
        const std::vector<Offset> offsets = stampOffsets(radius);
        const std::vector<uint8_t> sums = ringSums(radius);
        for (const engine::Vec3& p : points) {
            // The negated test also turns away NaN, for which the comparison is false.
            if (!(std::fabs(p.x) < 1073741824.0f && std::fabs(p.y) < 1073741824.0f)) continue;
            const int cx = static_cast<int>(p.x);
            const int cy = static_cast<int>(p.y);
            // A stamp wholly inside skips the test per pixel: with width 100 and radius 10, that
            // is cx from 10 to 89.
            const bool inside = cx >= radius && cy >= radius && cx + radius < width && cy + radius < height;
            for (const Offset& o : offsets) {
                const int x = cx + o.dx;
                const int y = cy + o.dy;
                if (!inside && (x < 0 || y < 0 || x >= width || y >= height)) continue;
                uint8_t& level = levels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
                level = sums[static_cast<size_t>(o.ring) * 256 + level];
            }
        }
    }
    const std::array<Color32, 256> colors = ramp();
    engine::render::ImageData image{size, std::vector<Color32>(levels.size())};
    for (size_t i = 0; i < levels.size(); ++i) image.pixels[i] = colors[levels[i]];
    return image;
}

}  // namespace heatmap::careful
