#include "capture/ViewSampling.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "capture/PackedColor.h"

namespace QuorToolKit {

namespace {

// An undefined value (from an undefined coordinate) is 0, where converting it would be undefined.
uint32_t toByte(float value) {
    const float unit = std::clamp(value / 255.0f, 0.0f, 1.0f);
    return unit >= 0.0f ? uint32_t(std::trunc(unit * 255.0f)) : 0u;
}

float channel(uint32_t word, int shift) { return float((word >> shift) & 255u); }

// The pixel column or row at a coordinate, held to 0..last; an infinite or undefined coordinate (a view
// direction parallel to the view's plane) holds too, where converting it to an integer would be undefined.
int heldIndex(float coordinate, int last) {
    const float index = std::floor(coordinate);
    if (index >= float(last)) return last;
    return index > 0.0f ? int(index) : 0;
}

}  // namespace

uint32_t SampleView(const CameraPixels& pixels, int view, float u, float v) {
    const int cw = pixels.width;
    const int ch = pixels.height;
    const size_t slot = size_t(view) * size_t(cw) * size_t(ch);
    assert(slot + size_t(cw) * size_t(ch) <= pixels.words.size() &&
           "QuorToolKit::SampleView(): the view lies outside the camera pixels");
    const float x = float(cw) * u;
    const float y = float(ch) * v;
    const int x0 = heldIndex(x, cw - 1);
    const int y0 = heldIndex(y, ch - 1);
    const int x1 = std::min(cw - 1, x0 + 1);
    const int y1 = std::min(ch - 1, y0 + 1);
    const float fx = x - float(x0);
    const float fy = y - float(y0);
    const auto at = [&](int px, int py) { return pixels.words[slot + size_t(py) * size_t(cw) + size_t(px)]; };
    const uint32_t w00 = at(x0, y0), w01 = at(x0, y1), w10 = at(x1, y0), w11 = at(x1, y1);
    uint32_t bytes[3];
    for (int c = 0; c < 3; ++c) {
        const int shift = 16 - 8 * c;
        const float a = ClampedLerp(channel(w00, shift), channel(w01, shift), fy);
        const float b = ClampedLerp(channel(w10, shift), channel(w11, shift), fy);
        bytes[c] = toByte(ClampedLerp(a, b, fx));
    }
    return PackColor(bytes[0], bytes[1], bytes[2]);
}

}  // namespace QuorToolKit
