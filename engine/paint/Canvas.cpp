/*
 * Paints in floating-point colour on a grid whose row 0 is the top, and converts to and from 8-bit
 * images whose rows run the other way. Box calls go through pixelsOf, which rounds and clips to
 * whole pixels, while single pixels and rows are addressed directly. Blending ends in blendPixel,
 * where the canvas's alpha rule applies; fill replaces the pixel outright. Rounding to bytes waits
 * until image(), so repeated blending does not pile up 8-bit rounding.
 */
#include "engine/paint/Canvas.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/paint/Color32.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::render {

namespace {

// Coverage above 1 counts as full. A channel of 0.2 under a colour of 1.0 with alpha 0.5 and
// coverage 0.5 moves a quarter of the way, to 0.4. Only with Raised can the canvas's alpha change,
// and then only upwards.
void blendPixel(Color& c, Color color, float coverage, CanvasAlpha rule) {
    const float a = std::min(coverage, 1.0f) * color.a;
    const float alpha = rule == CanvasAlpha::Raised ? std::max(c.a, a) : c.a;
    c = {c.r + (color.r - c.r) * a, c.g + (color.g - c.g) * a, c.b + (color.b - c.b) * a, alpha};
}

// toColor32 over a row; with SSE2 a pixel at a time in one register, by the same arithmetic as toByte.
void quantiseRow(const Color* from, Color32* to, size_t count) {
#if defined(__SSE2__)
    static_assert(sizeof(Color) == 4 * sizeof(float));
    const __m128 zero = _mm_setzero_ps(), top = _mm_set1_ps(255.0f), half = _mm_set1_ps(0.5f);
    const auto levels = [&](const Color& c) {
        __m128 level = _mm_mul_ps(_mm_loadu_ps(&c.r), top);
        level = _mm_min_ps(_mm_max_ps(level, zero), top);  // max(NaN, 0) is 0
        const __m128i whole = _mm_cvttps_epi32(level);
        // Halves go up: 127.5 leaves a rest of 0.5 over 127, so it gives 128. Comparing the rest
        // avoids adding 0.5 before the cut, which in float would turn 0.49999997 into 1.
        const __m128 up = _mm_cmpge_ps(_mm_sub_ps(level, _mm_cvtepi32_ps(whole)), half);
        return _mm_sub_epi32(whole, _mm_castps_si128(up));  // a true lane is -1
    };
    size_t x = 0;
    for (; x + 4 <= count; x += 4) {
        // The lanes already hold 0 to 255, so the saturating packs change no value.
        const __m128i low = _mm_packs_epi32(levels(from[x]), levels(from[x + 1]));
        const __m128i high = _mm_packs_epi32(levels(from[x + 2]), levels(from[x + 3]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), _mm_packus_epi16(low, high));
    }
    for (; x < count; ++x) to[x] = toColor32(from[x]);
#else
    for (size_t x = 0; x < count; ++x) to[x] = toColor32(from[x]);
#endif
}

}  // namespace

Canvas::Canvas(PixelSize size, Color fill, CanvasAlpha alpha)
    : size_(size), alpha_(alpha), pixels_(static_cast<size_t>(size.width) * static_cast<size_t>(size.height), fill) {}

Canvas::Canvas(const ImageData& picture, CanvasAlpha alpha) : size_(picture.size), alpha_(alpha) {
    assert(picture.pixels.size() == static_cast<size_t>(size_.width) * static_cast<size_t>(size_.height) &&
           "engine::render::Canvas::Canvas(): the picture's pixels do not match its size");
    pixels_.resize(picture.pixels.size());
    // With a height of 4, canvas row 0 reads picture row 3.
    for (int y = 0; y < size_.height; ++y)
        for (int x = 0; x < size_.width; ++x)
            pixels_[index(x, y)] = toColor(picture.pixels[index(x, size_.height - 1 - y)]);
}

Color Canvas::pixel(int x, int y) const {
    assert(x >= 0 && y >= 0 && x < size_.width && y < size_.height &&
           "engine::render::Canvas::pixel(): the pixel is off the canvas");
    return pixels_[index(x, y)];
}

void Canvas::fill(const CanvasBox& box, Color color) {
    const Span span = pixelsOf(box);
    for (int y = span.y0; y < span.y1; ++y)
        for (int x = span.x0; x < span.x1; ++x) pixels_[index(x, y)] = color;
}

void Canvas::blend(int x, int y, Color color, float coverage) {
    if (x < 0 || y < 0 || x >= size_.width || y >= size_.height || coverage <= 0.0f) return;
    blendPixel(pixels_[index(x, y)], color, coverage, alpha_);
}

// The caller clips the run: unlike blend, which skips pixels off the canvas, this only asserts.
void Canvas::blendRow(int x, int y, std::span<const float> coverage, Color color) {
    assert(x >= 0 && y >= 0 && y < size_.height && x + static_cast<int>(coverage.size()) <= size_.width &&
           "engine::render::Canvas::blendRow(): the run is off the canvas");
    Color* row = &pixels_[index(x, y)];
    for (size_t i = 0; i < coverage.size(); ++i)
        if (!(coverage[i] <= 0.0f)) blendPixel(row[i], color, coverage[i], alpha_);
}

void Canvas::blend(const CanvasBox& box, Color color, float coverage) {
    const Span span = pixelsOf(box);
    for (int y = span.y0; y < span.y1; ++y)
        for (int x = span.x0; x < span.x1; ++x) blend(x, y, color, coverage);
}

ImageData Canvas::image() const {
    ImageData out{size_, std::vector<Color32>(pixels_.size())};
    const auto width = static_cast<size_t>(size_.width);
    for (int y = 0; y < size_.height; ++y)
        quantiseRow(&pixels_[index(0, size_.height - 1 - y)], &out.pixels[static_cast<size_t>(y) * width], width);
    return out;
}

// Rounds both edges rather than the width, so a box ending at 2.6 and one starting there meet at
// pixel 3 without gap or overlap. A box wholly off the canvas ends at or before its start, so the
// callers' loops do nothing.
Canvas::Span Canvas::pixelsOf(const CanvasBox& box) const {
    return {std::max(0, int(std::lround(box.left))), std::max(0, int(std::lround(box.top))),
            std::min(size_.width, int(std::lround(box.left + box.width))),
            std::min(size_.height, int(std::lround(box.top + box.height)))};
}

size_t Canvas::index(int x, int y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(size_.width) + static_cast<size_t>(x);
}

}  // namespace engine::render
