#pragma once
// The heatmap as an ordinary careful single-threaded C++ program builds it: the stamp worked out once per
// call as a list of pixel offsets with their ring's alpha, then for every point one bounds-checked
// read-add-store per stamped pixel through a table of 8-bit sums, and the colour ramp through a table of
// the 256 levels. The benchmark puts it beside Aisle's build, and checks that both give the same pixels.

#include <span>

#include "engine/MathTypes.h"
#include "engine/paint/ImageData.h"
#include "engine/paint/PixelRect.h"

namespace heatmap::careful {

engine::render::ImageData createHeatmap(std::span<const engine::Vec3> points, engine::render::PixelSize size,
                                        int radius);

}  // namespace heatmap::careful
