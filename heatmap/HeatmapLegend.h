#pragma once
// The heatmap's colour ramp drawn into a picture: a bar of every level from 1 to 255 in its ramp colour
// at the bottom left, with a tick and the number at the first level and at each band's lowest level, on a
// darkened box that makes the picture at least 60 % opaque under it.

#include <filesystem>

#include "codec/Image.h"

namespace heatmap {

// RenderError naming the font when it cannot be read; a legend larger than the picture is cut off.
void drawLegend(codec::Image& image, const std::filesystem::path& font);

}  // namespace heatmap
