#pragma once
// The heatmap's colour ramp drawn into a picture: a bar of every level from 1 to 255 in its ramp colour
// at the bottom left, with a tick at the first level and at each band's lowest level and what that level
// means above it, a caption saying in what, on a darkened box that makes the picture at least 60 % opaque
// under it.
//
// What a level means: a point adds HeatmapStamp::kCentreAlpha × 255 levels at its centre, less by the same
// step on every ring out to its radius, and the levels add up to 255 at most. So a level over that centre
// level is how many points reached the pixel, each counted in full at its centre and less towards its
// radius; times what one point stands for (one point, or a sample's seconds), it is in the caller's unit.

#include <filesystem>
#include <string>

#include "codec/Image.h"

namespace heatmap {

struct LegendScale {
    double perPoint = 1.0;  // what one point stands for, in the caption's unit
    std::string caption;    // what the numbers count: "points at a pixel (...)"
};

// The value a level stands for: level / (kCentreAlpha × 255) × perPoint.
double levelValue(int level, double perPoint);
// RenderError naming the font when it cannot be read; a legend larger than the picture is cut off.
void drawLegend(codec::Image& image, const std::filesystem::path& font, const LegendScale& scale);
int legendHeight(const std::filesystem::path& font);  // the box's height in pixels, from the bottom
// The caption for a point file of no known interval: "points at a pixel (each 1 at its centre, 0 at R px)".
std::string pointsCaption(int radius);

}  // namespace heatmap
