/*
 * Turns a number from 0 to 1 into an opaque colour, and an option's name into a map. mapColor
 * first forces the number into range, then between blends linearly between the two table stops
 * around it. Table channels run from 0 to 255 and leave as fractions of 1.
 */
#include "analysis/ColorMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace analysis {

namespace {

struct Stop {
    float at;
    float r, g, b;
};

// Viridis sampled at every tenth, as published with matplotlib.
constexpr std::array<Stop, 11> kViridis{{{0.0f, 0x44, 0x01, 0x54},
                                         {0.1f, 0x48, 0x24, 0x75},
                                         {0.2f, 0x41, 0x44, 0x87},
                                         {0.3f, 0x35, 0x5f, 0x8d},
                                         {0.4f, 0x2a, 0x78, 0x8e},
                                         {0.5f, 0x21, 0x91, 0x8c},
                                         {0.6f, 0x22, 0xa8, 0x84},
                                         {0.7f, 0x44, 0xbf, 0x70},
                                         {0.8f, 0x7a, 0xd1, 0x51},
                                         {0.9f, 0xbd, 0xdf, 0x26},
                                         {1.0f, 0xfd, 0xe7, 0x25}}};

constexpr std::array<Stop, 6> kJet{{{0.0f, 0, 0, 128},
                                    {0.125f, 0, 0, 255},
                                    {0.375f, 0, 255, 255},
                                    {0.625f, 255, 255, 0},
                                    {0.875f, 255, 0, 0},
                                    {1.0f, 128, 0, 0}}};

engine::Color between(std::span<const Stop> stops, float t) {
    // Starting at 1 gives even t = 0 a stop below it, and the loop ends at the last stop at the
    // latest. On kJet, t = 0.5 ends at i = 3, so f = (0.5 - 0.375) / 0.25 = 0.5 and the colour is
    // (0.5, 1, 0.5).
    size_t i = 1;
    while (i + 1 < stops.size() && stops[i].at < t) ++i;
    const Stop& a = stops[i - 1];
    const Stop& b = stops[i];
    // Positions must rise strictly: two equal ones would divide by zero here.
    const float f = (t - a.at) / (b.at - a.at);
    const auto mix = [f](float x, float y) { return (x + (y - x) * f) / 255.0f; };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), 1.0f};
}

}  // namespace

engine::Color mapColor(ColorMap map, float t) {
    // std::clamp hands a NaN back unchanged, which would spoil red, green and blue, so NaN takes
    // the lowest colour.
    const float clamped = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
    return map == ColorMap::Jet ? between(kJet, clamped) : between(kViridis, clamped);
}

std::optional<ColorMap> colorMapNamed(std::string_view name) {
    if (name == "viridis") return ColorMap::Viridis;
    if (name == "jet") return ColorMap::Jet;
    return std::nullopt;
}

}  // namespace analysis
