/*
 * Paints into a grid of colours in memory and converts it from and to ImageData. Row 0 of the grid
 * is the top, while an ImageData starts with the bottom row, so both conversions flip the rows.
 * Box operations first turn the box into a clipped pixel range, and blending a box then goes
 * through the blend for a single pixel.
 */
#include "engine/render/Canvas.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/render/Color32.h"

namespace engine::render {

Canvas::Canvas(PixelSize size, Color fill, CanvasAlpha alpha)
    : size_(size), alpha_(alpha), pixels_(static_cast<size_t>(size.width) * static_cast<size_t>(size.height), fill) {}

Canvas::Canvas(const ImageData& picture, CanvasAlpha alpha) : size_(picture.size), alpha_(alpha) {
    assert(picture.pixels.size() == static_cast<size_t>(size_.width) * static_cast<size_t>(size_.height) &&
           "engine::render::Canvas::Canvas(): the picture's pixels do not match its size");
    pixels_.resize(picture.pixels.size());
    // With a height of 4, canvas row 0 reads picture row 3 and row 3 reads picture row 0.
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
    // Pixels off the canvas are dropped, so a shape may cross the edge without being clipped
    // first; pixel() instead requires a position inside.
    if (x < 0 || y < 0 || x >= size_.width || y >= size_.height || coverage <= 0.0f) return;
    Color& c = pixels_[index(x, y)];
    const float a = std::min(coverage, 1.0f) * color.a;
    // Raised lifts the alpha to the blended amount but never lowers it: 0.2 under a blend of 0.5
    // becomes 0.5, and 0.8 stays 0.8. Otherwise the canvas keeps its own alpha.
    const float alpha = alpha_ == CanvasAlpha::Raised ? std::max(c.a, a) : c.a;
    c = {c.r + (color.r - c.r) * a, c.g + (color.g - c.g) * a, c.b + (color.b - c.b) * a, alpha};
}

void Canvas::blend(const CanvasBox& box, Color color, float coverage) {
    const Span span = pixelsOf(box);
    for (int y = span.y0; y < span.y1; ++y)
        for (int x = span.x0; x < span.x1; ++x) blend(x, y, color, coverage);
}

ImageData Canvas::image() const {
    ImageData out{size_, {}};
    out.pixels.reserve(pixels_.size());
    for (int y = size_.height - 1; y >= 0; --y)
        for (int x = 0; x < size_.width; ++x) out.pixels.push_back(toColor32(pixels_[index(x, y)]));
    return out;
}

// Rounds the edges and not the size: left 1.4 and width 2.2 give the edges 1 and 4, so columns 1
// to 3. A box wholly outside ends at or before its start, and the callers' loops do not run.
Canvas::Span Canvas::pixelsOf(const CanvasBox& box) const {
    return {std::max(0, int(std::lround(box.left))), std::max(0, int(std::lround(box.top))),
            std::min(size_.width, int(std::lround(box.left + box.width))),
            std::min(size_.height, int(std::lround(box.top + box.height)))};
}

size_t Canvas::index(int x, int y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(size_.width) + static_cast<size_t>(x);
}

}  // namespace engine::render
