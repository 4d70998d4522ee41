#include "engine/paint/Pen.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

namespace engine::render {

namespace {

// Where the samples of a run of pixels fall along one axis of a glyph's coverage: sample s of the run's
// pixel i, at [s * count + i], lies between the texels `first` and `second` (indices into the coverage with
// its border), `weight` of the way to the second.
struct Taps {
    std::vector<int> first;
    std::vector<int> second;
    std::vector<float> weight;
};

// A texel's index along one axis of the coverage with its border: the border stands for every texel outside
// the box [low, high), which counts as empty.
int padded(int texel, int low, int high) { return texel < low ? 0 : texel >= high ? high - low + 1 : texel - low + 1; }

// The taps of `count` pixels from `first` on an axis where canvas point p lies at atlas texel
// origin + (p - start) / step. Rows run down the canvas and up the atlas: their step is negative, and
// origin + (p - start) / -scale is, bit for bit, origin - (p - start) / scale.
void tap(Taps& taps, int first, int count, int samples, float start, float origin, float step, int low, int high) {
    const auto size = static_cast<size_t>(samples * count);
    taps.first.resize(size);
    taps.second.resize(size);
    taps.weight.resize(size);
    const auto n = static_cast<float>(samples);
    for (int s = 0; s < samples; ++s) {
        const float offset = (static_cast<float>(s) + 0.5f) / n;
        for (int i = 0; i < count; ++i) {
            const float p = static_cast<float>(first + i) + offset;
            const float f = origin + (p - start) / step - 0.5f;
            const int texel = int(std::floor(f));
            const auto k = static_cast<size_t>(s * count + i);
            taps.first[k] = padded(texel, low, high);
            taps.second[k] = padded(texel + 1, low, high);
            taps.weight[k] = f - static_cast<float>(texel);
        }
    }
}

// Kept from glyph to glyph of a line, so that each glyph does not allocate its own.
struct Scratch {
    Taps columns;
    Taps rows;
    std::vector<float> across;    // texel rows in reach, each interpolated at every column's samples
    std::vector<float> coverage;  // of one row of pixels
};

// Each pixel takes the mean of samples × samples bilinear samples of the glyph's coverage. The samples of a
// column fall on the same place across the atlas in every row, so each texel row in reach is interpolated
// across once per column sample; a pixel's sample then only interpolates between two such rows.
void drawGlyph(Canvas& canvas, const Glyph& g, const GlyphCoverage& glyph, PixelSize atlas, float scale, int samples,
               float left, float top, Color color, Scratch& scratch) {
    const float glyphLeft = g.uvMin.x * static_cast<float>(atlas.width);
    const float glyphTop = g.uvMax.y * static_cast<float>(atlas.height);
    // Pixels off the canvas take no colour, so they are not sampled.
    const int x0 = std::max(0, int(std::floor(left))), y0 = std::max(0, int(std::floor(top)));
    const int x1 = std::min(canvas.size().width, int(std::ceil(left + g.size.x * scale)));
    const int y1 = std::min(canvas.size().height, int(std::ceil(top + g.size.y * scale)));
    if (x0 >= x1 || y0 >= y1) return;
    const int columns = x1 - x0, rows = y1 - y0;
    Taps& across = scratch.columns;
    Taps& down = scratch.rows;
    tap(across, x0, columns, samples, left, glyphLeft, scale, glyph.left, glyph.left + glyph.width - 2);
    tap(down, y0, rows, samples, top, glyphTop, -scale, glyph.bottom, glyph.bottom + glyph.height - 2);

    const int lowest = *std::min_element(down.first.begin(), down.first.end());
    const int highest = *std::max_element(down.second.begin(), down.second.end());
    const auto stride = static_cast<size_t>(samples * columns);
    scratch.across.resize(static_cast<size_t>(highest - lowest + 1) * stride);
    for (int r = lowest; r <= highest; ++r) {
        const float* texels = &glyph.texels[static_cast<size_t>(r * glyph.width)];
        float* out = &scratch.across[static_cast<size_t>(r - lowest) * stride];
        for (size_t k = 0; k < stride; ++k) {
            const float first = texels[across.first[k]];
            out[k] = first + (texels[across.second[k]] - first) * across.weight[k];
        }
    }

    const auto n = static_cast<float>(samples);
    const auto width = static_cast<size_t>(columns);
    std::vector<float>& coverage = scratch.coverage;
    coverage.resize(width);
    for (int y = 0; y < rows; ++y) {
        std::fill(coverage.begin(), coverage.end(), 0.0f);
        for (int sy = 0; sy < samples; ++sy) {
            const auto k = static_cast<size_t>(sy * rows + y);
            const float* bottom = &scratch.across[static_cast<size_t>(down.first[k] - lowest) * stride];
            const float* upper = &scratch.across[static_cast<size_t>(down.second[k] - lowest) * stride];
            const float t = down.weight[k];
            for (int sx = 0; sx < samples; ++sx) {
                const float* b = bottom + static_cast<size_t>(sx) * width;
                const float* u = upper + static_cast<size_t>(sx) * width;
                for (size_t i = 0; i < width; ++i) coverage[i] += b[i] + (u[i] - b[i]) * t;
            }
        }
        for (float& c : coverage) c = c / (n * n);
        canvas.blendRow(x0, y0 + y, coverage, color);
    }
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
    Scratch scratch;
    float pen = left;
    for (char32_t c : text) {
        const Glyph& g = font_.glyph(c);
        drawGlyph(canvas, g, font_.coverage(c), font_.image().size, scale_, samples_, pen + g.bearing.x * scale_,
                  baseline - (g.bearing.y + g.size.y) * scale_, color, scratch);
        pen += g.advance * scale_;
    }
}

}  // namespace engine::render
