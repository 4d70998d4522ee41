/*
 * Resamples and blends 8-bit BGRA pictures in float arithmetic, rounding back to bytes in mix().
 * scaledImage() works out the horizontal sampling once per column, then blends two source rows for
 * each output row. drawOver() changes the background in place. Both step through rows by row(), so
 * padding between rows does no harm.
 */
#include "codec/ImageCompose.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <vector>

namespace codec {

namespace {

// Rounds half away from zero as std::lround does, without its call: the mixed value is never negative.
uint8_t mix(float a, float b, float t) {
    const float v = a + (b - a) * t;
    // Truncation gives the floor here: mixing 10 and 13 at 0.5 gives 11.5, whole 11 with 0.5 left
    // over, so 12.
    const int whole = static_cast<int>(v);
    return static_cast<uint8_t>(whole + (v - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}

}  // namespace

Image scaledImage(const Image& image, int width, int height) {
    Image scaled(width, height);
    const float sx = static_cast<float>(image.width) / static_cast<float>(width);
    const float sy = static_cast<float>(image.height) / static_cast<float>(height);
    // Every row reads the same pair of source columns at the same weight for a column: worked out once.
    struct Taps {
        // Byte offsets into a row, not pixel indices, so a channel is reached by adding 0 to 3.
        int left;
        int right;
        float weight;
    };
    std::vector<Taps> columns(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) {
        // Maps the centre of the new pixel back to the source. From 4 columns to 2, x = 1 gives
        // 1.5 * 2 - 0.5 = 2.5: columns 2 and 3 at equal weight. From 2 to 4, x = 0 gives -0.25,
        // which the clamp lifts to 0. The source needs at least one pixel, or the upper bound
        // falls below the lower.
        const float fx = std::clamp((static_cast<float>(x) + 0.5f) * sx - 0.5f, 0.0f, float(image.width - 1));
        const int x0 = static_cast<int>(fx);
        columns[static_cast<size_t>(x)] = {4 * x0, 4 * std::min(x0 + 1, image.width - 1), fx - static_cast<float>(x0)};
    }
    for (int y = 0; y < height; ++y) {
        const float fy = std::clamp((static_cast<float>(y) + 0.5f) * sy - 0.5f, 0.0f, float(image.height - 1));
        const int y0 = static_cast<int>(fy);
        const uint8_t* above = image.row(y0);
        const uint8_t* below = image.row(std::min(y0 + 1, image.height - 1));
        const float down = fy - static_cast<float>(y0);
        uint8_t* out = scaled.row(y);
        for (const Taps& taps : columns) {
            for (int c = 0; c < 4; ++c) {
                const float top = std::lerp(float(above[taps.left + c]), float(above[taps.right + c]), taps.weight);
                const float bottom = std::lerp(float(below[taps.left + c]), float(below[taps.right + c]), taps.weight);
                out[c] = mix(top, bottom, down);
            }
            out += 4;
        }
    }
    return scaled;
}

void drawOver(Image& background, const Image& overlay) {
    assert(background.width == overlay.width && background.height == overlay.height &&
           "codec::drawOver(): the overlay's size differs from the background's");
    for (int y = 0; y < background.height; ++y) {
        uint8_t* out = background.row(y);
        const uint8_t* over = overlay.row(y);
        for (int x = 0; x < background.width; ++x) {
            const float alpha = static_cast<float>(over[4 * x + 3]) / 255.0f;
            // The overlay's colours are taken as not yet multiplied by alpha: 200 over 100 at
            // alpha 128 gives about 150.2, stored as 150.
            for (int c = 0; c < 3; ++c) out[4 * x + c] = mix(out[4 * x + c], over[4 * x + c], alpha);
            out[4 * x + 3] = 255;
        }
    }
}

}  // namespace codec
