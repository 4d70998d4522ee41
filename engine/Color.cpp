/*
 * Picks a legible colour by decoding sRGB channels to linear light, weighting them into a
 * luminance and comparing two luminances as a ratio.
 */
#include "engine/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {

float linearFromSrgb(float channel) {
    const float c = std::clamp(channel, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

Color linearFromSrgb(const Color& c) { return {linearFromSrgb(c.r), linearFromSrgb(c.g), linearFromSrgb(c.b), c.a}; }

float relativeLuminance(const Color& c) {
    const Color l = linearFromSrgb(c);
    return 0.2126f * l.r + 0.7152f * l.g + 0.0722f * l.b;
}

float contrastRatio(const Color& a, const Color& b) {
    const float la = relativeLuminance(a), lb = relativeLuminance(b);
    // Putting the larger luminance on top makes the argument order irrelevant. White and black
    // give 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color readableOn(const Color& background, const Color& preferred) {
    if (contrastRatio(background, preferred) >= kReadableContrast) return preferred;
    const Color black{0.0f, 0.0f, 0.0f, preferred.a}, white{1.0f, 1.0f, 1.0f, preferred.a};
    // A tie goes to black, and the preferred colour's alpha is kept either way.
    return contrastRatio(background, black) >= contrastRatio(background, white) ? black : white;
}

}  // namespace engine
