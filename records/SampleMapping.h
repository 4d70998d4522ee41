#pragma once
// Where a sample of the visit lands on the heatmap image of width x height pixels.
//
// Shelf mode: the sample's x and y are already fractions of the image's width and height.
// Store mode: the floor plan spans world z from -45 to 3 across the width and world x from 12 down
// to -12 up the height. The pixel is rounded down; nothing is clamped, so a sample off the plan
// lands off the image. The result is (px, py, sample z).

#include "engine/MathTypes.h"

namespace records {

inline constexpr float kPlanWidthMetres = 48.0f;   // the floor plan across: world z from -45 to 3
inline constexpr float kPlanHeightMetres = 24.0f;  // and up: world x from 12 down to -12

engine::Vec3 heatmapPixel(const engine::Vec3& sample, bool shelfMode, int width, int height);  // see above
engine::Vec2 planFraction(const engine::Vec3& sample, bool shelfMode);  // the sample across and up the image, 0..1

}  // namespace records
