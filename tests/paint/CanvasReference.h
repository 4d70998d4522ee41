/*
 * Paints boxes, single pixels and text into a float picture by the most direct route, as a
 * yardstick for a faster implementation. Text goes from `draw`, which moves a pen along the line,
 * to `drawGlyph`, which averages `sample` over points inside each pixel, and on to the canvas's
 * `blend` as coverage. Bytes appear only at the end, in `image`. Canvas rows count downwards while
 * atlas and image rows count upwards, so y is flipped both when sampling and on output. Results
 * are compared bit for bit, so even reordering the float arithmetic can change the outcome.
 */
#pragma once
// The canvas and the pen as first written, pixel by pixel and sample by sample: a canvas is one float colour
// per pixel, each pixel of a glyph takes the mean of samples × samples bilinear samples of the atlas with every
// texel tested against the glyph's box, and every channel is quantised on its own. The fast paths of Canvas
// and Pen must paint exactly what these paint.

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/paint/Canvas.h"
#include "engine/paint/FontAtlas.h"

namespace reference {

using engine::Color;
using engine::render::CanvasAlpha;
using engine::render::CanvasBox;
using engine::render::FontAtlas;
using engine::render::Glyph;
using engine::render::ImageData;
using engine::render::PixelSize;

inline uint8_t toByte(float channel) {
    // The negated test also sends NaN to 0, so the rounding below sees only values between 0 and
    // 1. For example, 0.5 gives 127.5, which rounds to 128.
    if (!(channel > 0.0f)) return 0;
    if (channel >= 1.0f) return 255;
    return static_cast<uint8_t>(std::lround(channel * 255.0f));
}

struct Canvas {
    PixelSize size;
    CanvasAlpha alpha = CanvasAlpha::Kept;
    // Row by row from the top, so (x, y) lies at y * width + x.
    std::vector<Color> pixels;

    Canvas(PixelSize s, Color fillColor, CanvasAlpha rule)
        : size(s), alpha(rule), pixels(static_cast<size_t>(s.width * s.height), fillColor) {}

    // Does no bounds check; callers clip first.
    Color& at(int x, int y) { return pixels[static_cast<size_t>(y * size.width + x)]; }

    // Half-open: x1 and y1 lie just outside. A box that is empty or off the canvas ends with x1 <=
    // x0 or y1 <= y0, and the loops over it do nothing.
    struct Span {
        int x0, y0, x1, y1;
    };
    // Rounds each edge on its own rather than the width: left 3.4 and width 30.2 give edges 3 and
    // 34, so columns 3 to 33.
    Span pixelsOf(const CanvasBox& box) const {
        return {std::max(0, int(std::lround(box.left))), std::max(0, int(std::lround(box.top))),
                std::min(size.width, int(std::lround(box.left + box.width))),
                std::min(size.height, int(std::lround(box.top + box.height)))};
    }
    void fill(const CanvasBox& box, Color color) {
        const Span span = pixelsOf(box);
        for (int y = span.y0; y < span.y1; ++y)
            for (int x = span.x0; x < span.x1; ++x) at(x, y) = color;
    }
    void blend(int x, int y, Color color, float coverage) {
        // A NaN coverage passes this test, and std::min below returns its first argument, so the
        // colour channels become NaN. With Raised, std::max keeps the old alpha.
        if (x < 0 || y < 0 || x >= size.width || y >= size.height || coverage <= 0.0f) return;
        Color& c = at(x, y);
        const float a = std::min(coverage, 1.0f) * color.a;
        // With Raised, alpha 0.5 under ink of 0.8 becomes 0.8, while ink of 0.25 leaves it at 0.5.
        // With Kept it does not change.
        const float raised = alpha == CanvasAlpha::Raised ? std::max(c.a, a) : c.a;
        c = {c.r + (color.r - c.r) * a, c.g + (color.g - c.g) * a, c.b + (color.b - c.b) * a, raised};
    }
    void blend(const CanvasBox& box, Color color, float coverage) {
        const Span span = pixelsOf(box);
        for (int y = span.y0; y < span.y1; ++y)
            for (int x = span.x0; x < span.x1; ++x) blend(x, y, color, coverage);
    }
    // Bottom row first, each channel quantised.
    ImageData image() const {
        ImageData out{size, {}};
        for (int y = size.height - 1; y >= 0; --y)
            for (int x = 0; x < size.width; ++x) {
                const Color c = pixels[static_cast<size_t>(y * size.width + x)];
                out.pixels.push_back({toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)});
            }
        return out;
    }
};

inline float sample(const ImageData& atlas, const glm::ivec4& box, float ax, float ay) {
    // Texel centres lie at half coordinates. At ax = 3.5, fx is 3 and tx is 0, so texel 3 counts
    // alone; at ax = 4, texels 3 and 4 count half each.
    const float fx = ax - 0.5f, fy = ay - 0.5f;
    // Uses floor, not a plain cast, because fx can be negative: -0.3 must give texel -1 with
    // weight 0.7, not texel 0 with a negative weight.
    const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    const float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
    const auto texel = [&](int x, int y) -> float {
        // Texels outside the glyph's box count as empty, so neighbouring glyphs in the atlas don't
        // bleed in. z and w are exclusive limits.
        if (x < box.x || y < box.y || x >= box.z || y >= box.w) return 0.0f;
        return static_cast<float>(atlas.pixels[static_cast<size_t>(y * atlas.size.width + x)].a) / 255.0f;
    };
    const float bottom = texel(ix, iy) + (texel(ix + 1, iy) - texel(ix, iy)) * tx;
    const float upper = texel(ix, iy + 1) + (texel(ix + 1, iy + 1) - texel(ix, iy + 1)) * tx;
    return bottom + (upper - bottom) * ty;
}

inline void drawGlyph(Canvas& canvas, const FontAtlas& font, float scale, int samples, const Glyph& g, float left,
                      float top, Color color) {
    const ImageData& atlas = font.image();
    const auto atlasW = static_cast<float>(atlas.size.width), atlasH = static_cast<float>(atlas.size.height);
    // Atlas rows count upwards, so the glyph's top edge comes from uvMax.
    const float glyphLeft = g.uvMin.x * atlasW, glyphTop = g.uvMax.y * atlasH;
    const glm::ivec4 box(int(std::lround(glyphLeft)), int(std::lround(g.uvMin.y * atlasH)),
                         int(std::lround(g.uvMax.x * atlasW)), int(std::lround(glyphTop)));
    // Rounds outwards, so pixels the glyph only partly touches are sampled too. The canvas clips
    // whatever falls outside it.
    const int x0 = int(std::floor(left)), y0 = int(std::floor(top));
    const int x1 = int(std::ceil(left + g.size.x * scale)), y1 = int(std::ceil(top + g.size.y * scale));
    const auto n = static_cast<float>(samples);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float coverage = 0.0f;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    // Samples sit at the centres of equal cells: with three per side, at 1/6, 1/2
                    // and 5/6 of the pixel.
                    const float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / n;
                    const float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / n;
                    // Dividing by scale turns canvas pixels into atlas texels. py grows downwards
                    // and atlas rows upwards, hence the minus for y.
                    coverage += sample(atlas, box, glyphLeft + (px - left) / scale, glyphTop - (py - top) / scale);
                }
            canvas.blend(x, y, color, coverage / (n * n));
        }
}

// What Pen(font, emPixels, samples).draw(canvas, text, left, baseline, color) painted.
inline void draw(Canvas& canvas, const FontAtlas& font, float emPixels, int samples, std::u32string_view text,
                 float left, float baseline, Color color) {
    const float scale = emPixels / static_cast<float>(font.pixelSize());
    float pen = left;
    for (char32_t c : text) {
        const Glyph& g = font.glyph(c);
        // bearing.y runs from the baseline up to the glyph's bottom, so adding the height reaches
        // its top, and subtracting from the baseline gives a canvas row.
        drawGlyph(canvas, font, scale, samples, g, pen + g.bearing.x * scale,
                  baseline - (g.bearing.y + g.size.y) * scale, color);
        // The pen keeps its fraction, so rounding errors don't build up along the line.
        pen += g.advance * scale;
    }
}

}  // namespace reference
