#pragma once
// The heatmap picture on the CPU: points stamped into intensity levels and coloured by the ramp of
// Heatmap::Colorize. Needs no graphics context, so the command line builds images with it too.
//
// Each point's x and y are pixel coordinates (z is dropped), truncated toward zero; a stamp's pixels
// outside the image are discarded, and a point so far off that its coordinates leave the integer
// range (or are not numbers) stamps nothing.

#include <span>

#include "engine/MathTypes.h"
#include "engine/paint/ImageData.h"
#include "engine/paint/PixelRect.h"

namespace heatmap {

// White at alpha 0 where no point reached, coloured and at most half opaque elsewhere; bottom row first.
// Built by a HeatmapBuilder kept per thread, which keeps the last radius's stamp and its buffers for the next call.
engine::render::ImageData heatmapImage(std::span<const engine::Vec3> points, engine::render::PixelSize size,
                                       int radius);

}  // namespace heatmap
