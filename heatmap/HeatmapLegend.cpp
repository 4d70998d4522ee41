#include "heatmap/HeatmapLegend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/render/Color32.h"
#include "engine/render/FontAtlas.h"
#include "heatmap/Heatmap.h"

namespace heatmap {

namespace {


constexpr int kMargin = 10;
constexpr int kBarHeight = 16;
constexpr int kTickHeight = 4;
constexpr int kFontPixels = 14;
constexpr int kLevels = 255;

// Pixels are addressed bottom-up here, as the heatmap's are; drawing off the picture does nothing.
void blend(codec::Image& image, int x, int yUp, std::array<float, 3> rgb, float alpha) {
    if (x < 0 || yUp < 0 || x >= image.width || yUp >= image.height) return;
    uint8_t* p = image.row(image.height - 1 - yUp) + 4 * x;
    for (int c = 0; c < 3; ++c)
        p[2 - c] = static_cast<uint8_t>(std::lround(p[2 - c] + (rgb[static_cast<size_t>(c)] - p[2 - c]) * alpha));
    p[3] = static_cast<uint8_t>(std::max<float>(p[3], alpha * 255.0f));
}

// The ramp's colour of a level, at full opacity so the legend reads clearly.
std::array<float, 3> levelColor(int level) {
    engine::Color c = engine::render::toColor(engine::render::Color32{255, 255, 255, static_cast<uint8_t>(level)});
    Heatmap::Colorize(std::span(&c, 1));
    const engine::render::Color32 stored = engine::render::toColor32(c);
    return {float(stored.r), float(stored.g), float(stored.b)};
}

void drawText(codec::Image& image, const engine::render::FontAtlas& font, const std::string& text, int x,
              int baseline) {
    const auto& atlas = font.image();
    float pen = static_cast<float>(x);
    for (char ch : text) {
        const engine::render::Glyph& g = font.glyph(static_cast<char32_t>(ch));
        const int ax = static_cast<int>(std::lround(g.uvMin.x * static_cast<float>(atlas.size.width)));
        const int ay = static_cast<int>(std::lround(g.uvMin.y * static_cast<float>(atlas.size.height)));
        for (int gy = 0; gy < static_cast<int>(g.size.y); ++gy)
            for (int gx = 0; gx < static_cast<int>(g.size.x); ++gx) {
                if (ax + gx >= atlas.size.width || ay + gy >= atlas.size.height) continue;
                const auto texel = atlas.pixels[static_cast<size_t>((ay + gy) * atlas.size.width + ax + gx)];
                blend(image, static_cast<int>(pen + g.bearing.x) + gx, baseline + static_cast<int>(g.bearing.y) + gy,
                      {255, 255, 255}, static_cast<float>(texel.a) / 255.0f);
            }
        pen += g.advance;
    }
}

}  // namespace

void drawLegend(codec::Image& image, const std::filesystem::path& font) {
    const engine::render::FontAtlas atlas(font, kFontPixels);
    const int textHeight = static_cast<int>(std::ceil(atlas.lineHeight()));
    const int boxTop = kMargin + kBarHeight + kTickHeight + textHeight + 2 * kMargin;
    for (int y = kMargin / 2; y < boxTop; ++y)
        for (int x = kMargin / 2; x < kMargin * 4 + kLevels * 2; ++x) blend(image, x, y, {0, 0, 0}, 0.6f);
    for (int level = 1; level <= kLevels; ++level)
        for (int y = kMargin; y < kMargin + kBarHeight; ++y)
            for (int dx = 0; dx < 2; ++dx) blend(image, kMargin + (level - 1) * 2 + dx, y, levelColor(level), 1.0f);
    for (int level : {1, Heatmap::MINIMUM_THRESHOLD, Heatmap::BLUE_THRESHOLD, Heatmap::GREEN_THRESHOLD,
                      Heatmap::RED_THRESHOLD, kLevels}) {
        const int x = kMargin + (level - 1) * 2;
        for (int y = kMargin + kBarHeight; y < kMargin + kBarHeight + kTickHeight; ++y)
            blend(image, x, y, {255, 255, 255}, 1.0f);
        drawText(image, atlas, std::to_string(level), x - kFontPixels / 2,
                 kMargin + kBarHeight + kTickHeight + static_cast<int>(atlas.descender()) + 2);
    }
}

}  // namespace heatmap
