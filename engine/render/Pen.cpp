/*
 * Writes text onto a Canvas by resampling the glyphs of a FontAtlas at any em size. The
 * constructor fixes the scale from atlas pixels to canvas pixels; draw() walks the pen along the
 * baseline and hands each glyph to drawGlyph(), which averages several sample() readings per
 * canvas pixel. Canvas y runs down while atlas rows run up, so the vertical direction is turned
 * over on the way.
 */
#include "engine/render/Pen.h"

#include <cassert>
#include <cmath>

namespace engine::render {

namespace {

// The glyph's coverage at a point in atlas pixels, bottom-up, between the four nearest texels of its box.
float sample(const ImageData& atlas, const glm::ivec4& box, float ax, float ay) {
    // Texel centres lie at half coordinates: ax 3.5 gives fx 3 and tx 0, texel 3 alone, while ax
    // 4.0 mixes texels 3 and 4 equally.
    const float fx = ax - 0.5f, fy = ay - 0.5f;
    const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    const float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
    const auto texel = [&](int x, int y) -> float {
        // Outside the box counts as empty, so a neighbouring glyph in the atlas does not bleed
        // into this one's edge.
        if (x < box.x || y < box.y || x >= box.z || y >= box.w) return 0.0f;
        return static_cast<float>(atlas.pixels[static_cast<size_t>(y * atlas.size.width + x)].a) / 255.0f;
    };
    const float bottom = texel(ix, iy) + (texel(ix + 1, iy) - texel(ix, iy)) * tx;
    const float upper = texel(ix, iy + 1) + (texel(ix + 1, iy + 1) - texel(ix, iy + 1)) * tx;
    return bottom + (upper - bottom) * ty;
}

}  // namespace

Pen::Pen(const FontAtlas& font, float emPixels, int samples)
    : font_(font), scale_(emPixels / static_cast<float>(font.pixelSize())), samples_(samples) {
    assert(samples > 0 && "engine::render::Pen::Pen(): a pixel needs at least one sample");
}

float Pen::width(std::u32string_view text) const {
    float w = 0.0f;
    for (char32_t c : text) w += font_.glyph(c).advance;
    return w * scale_;
}

void Pen::draw(Canvas& canvas, std::u32string_view text, float left, float baseline, Color color) const {
    float pen = left;
    for (char32_t c : text) {
        const Glyph& g = font_.glyph(c);
        drawGlyph(canvas, g, pen + g.bearing.x * scale_, baseline - (g.bearing.y + g.size.y) * scale_, color);
        pen += g.advance * scale_;
    }
}

void Pen::drawGlyph(Canvas& canvas, const Glyph& g, float left, float top, Color color) const {
    const ImageData& atlas = font_.image();
    const auto atlasW = static_cast<float>(atlas.size.width), atlasH = static_cast<float>(atlas.size.height);
    const float glyphLeft = g.uvMin.x * atlasW, glyphTop = g.uvMax.y * atlasH;  // atlas rows run bottom-up
    // x and y are the first texels inside, z and w the first outside; rounding undoes the float
    // error of the uv products.
    const glm::ivec4 box(int(std::lround(glyphLeft)), int(std::lround(g.uvMin.y * atlasH)),
                         int(std::lround(g.uvMax.x * atlasW)), int(std::lround(glyphTop)));
    const int x0 = int(std::floor(left)), y0 = int(std::floor(top));
    const int x1 = int(std::ceil(left + g.size.x * scale_)), y1 = int(std::ceil(top + g.size.y * scale_));
    const auto n = static_cast<float>(samples_);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float coverage = 0.0f;
            for (int sy = 0; sy < samples_; ++sy)
                for (int sx = 0; sx < samples_; ++sx) {
                    // Samples sit in the middle of equal cells: two per side lie at 0.25 and 0.75
                    // of the pixel, and the sum of the four readings is divided by 4.
                    const float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / n;
                    const float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / n;
                    coverage += sample(atlas, box, glyphLeft + (px - left) / scale_, glyphTop - (py - top) / scale_);
                }
            canvas.blend(x, y, color, coverage / (n * n));
        }
}

}  // namespace engine::render
