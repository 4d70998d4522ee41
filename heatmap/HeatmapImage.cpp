#include "heatmap/HeatmapImage.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/Color32.h"
#include "heatmap/Heatmap.h"
#include "heatmap/HeatmapStamp.h"

namespace heatmap {

namespace {

using engine::render::Color32;
using engine::render::PixelSize;

constexpr int kLevels = 256;
constexpr float kFarthest = 1073741824.0f;  // 2^30: beyond it a stamp can reach no image

// What a level becomes when a ring adds its alpha: read back as a colour, added, stored in 8 bits.
std::vector<uint8_t> levelSums(std::span<const float> alphas) {
    std::vector<uint8_t> sums(alphas.size() * kLevels);
    for (size_t ring = 0; ring < alphas.size(); ++ring)
        for (int level = 0; level < kLevels; ++level) {
            const float stored = engine::render::toColor(Color32{255, 255, 255, static_cast<uint8_t>(level)}).a;
            sums[ring * kLevels + static_cast<size_t>(level)] = engine::toByte(stored + alphas[ring]);
        }
    return sums;
}

bool stampable(const engine::Vec3& p) { return std::fabs(p.x) < kFarthest && std::fabs(p.y) < kFarthest; }

// Adds one stamp at the point's pixel; bounds are checked only for a stamp that crosses an edge.
void stamp(std::vector<uint8_t>& levels, PixelSize size, const HeatmapStamp& footprint,
           const std::vector<uint8_t>& sums, int cx, int cy) {
    const int reach = footprint.extent();
    const bool inside = cx - reach >= 0 && cy - reach >= 0 && cx + reach < size.width && cy + reach < size.height;
    for (const HeatmapStamp::Offset& o : footprint.offsets()) {
        const int x = cx + o.dx;
        const int y = cy + o.dy;
        if (!inside && (x < 0 || y < 0 || x >= size.width || y >= size.height)) continue;
        uint8_t& level = levels[static_cast<size_t>(y) * static_cast<size_t>(size.width) + static_cast<size_t>(x)];
        level = sums[static_cast<size_t>(o.ring) * kLevels + level];
    }
}

// Colorize is a function of the pixel alone, and a pixel is white with one of 256 alphas, so the
// ramp is worked out once per level.
std::array<Color32, kLevels> rampOfLevels() {
    std::array<engine::Color, kLevels> colors;
    for (int level = 0; level < kLevels; ++level)
        colors[static_cast<size_t>(level)] =
            engine::render::toColor(Color32{255, 255, 255, static_cast<uint8_t>(level)});
    Heatmap::Colorize(colors);
    std::array<Color32, kLevels> ramp;
    for (size_t level = 0; level < ramp.size(); ++level) ramp[level] = engine::render::toColor32(colors[level]);
    return ramp;
}

}  // namespace

engine::render::ImageData heatmapImage(std::span<const engine::Vec3> points, PixelSize size, int radius) {
    const size_t count = static_cast<size_t>(size.width) * static_cast<size_t>(size.height);
    std::vector<uint8_t> levels(count, 0);
    const HeatmapStamp footprint(radius);
    const std::vector<uint8_t> sums = levelSums(footprint.alphas());
    for (const engine::Vec3& p : points)
        if (stampable(p)) stamp(levels, size, footprint, sums, static_cast<int>(p.x), static_cast<int>(p.y));
    const std::array<Color32, kLevels> ramp = rampOfLevels();
    engine::render::ImageData image{size, std::vector<Color32>(count)};
    for (size_t i = 0; i < count; ++i) image.pixels[i] = ramp[levels[i]];
    return image;
}

}  // namespace heatmap
