#pragma once
// The heatmap built exactly as its algorithm reads: for every point, 360 trigonometric samples per
// ring into a map of the point's stamp, then one read and one 8-bit store per stamped pixel, and the
// colour ramp over all pixels. Slow on purpose: the benchmark and the tests hold the fast build to it.

#include <span>

#include "engine/MathTypes.h"
#include "engine/paint/ImageData.h"
#include "engine/paint/PixelRect.h"

namespace heatmap::reference {

engine::render::ImageData createHeatmap(std::span<const engine::Vec3> points, engine::render::PixelSize size,
                                        int radius);

}  // namespace heatmap::reference
