#pragma once
// The heatmap of a point file drawn on the CPU, as the scene's heatmap draws it, and
// written as an image file, over a background picture scaled to the image when one is given, with the
// colour ramp and its levels when asked. The points' x and y are pixel coordinates, (0, 0) bottom left.
//
// The image is as large as asked; else, over a background, as the picture the points are pixels of: a
// visit's heatmap.png beside the point file, or else the background itself; else kDefaultSize.
//
// The empty piece after the file's final line feed is the end of the file, not a point at (0, 0). A
// point file or background that cannot be read is one error line and exit code 1, and nothing is written.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>

#include "engine/paint/PixelRect.h"

#include "session/run/ExitCode.h"

namespace session {

struct HeatmapOptions {
    static constexpr int kMaxRadius = 2000;                               // pixels
    static constexpr engine::render::PixelSize kDefaultSize{1920, 1080};  // without a size or a background

    std::filesystem::path points;                   // the point file
    std::optional<engine::render::PixelSize> size;  // empty: see above
    int radius = 40;                                // stamp radius in pixels, 1 to kMaxRadius
    std::filesystem::path out;                      // the image file to write
    std::filesystem::path background;               // a PNG or JPEG picture; empty for none
    bool legend = false;                            // draw the colour ramp with its levels
    std::filesystem::path font;                     // the legend's TrueType font
};

ExitCode runHeatmap(const HeatmapOptions& options, std::ostream& out, std::ostream& err);

}  // namespace session
