#pragma once
// The equirectangular panorama of a mono capture on the CPU, pixel for pixel what the kernels of
// ConvertPanoramaShader.comp compute from the six rendered views, so the GPU can be proved against it.
//
// Row 0 of the panorama is the top (straight up), column 0 starts at longitude −180 degrees (behind), and the
// centre column looks forward (+Z). Directions are in the rig's frame: x right, y up, z forward. A pixel averages
// ssaaFactor × ssaaFactor samples, each taken from the view its direction falls in.
//
// The general kernel chooses the view per sample and keeps u and v one pixel short of the view's right and top
// edges; the positive-Y kernel takes every sample from the down view and the negative-Y kernel from the up view,
// without that limit (their names count rows downward: they serve the bottom and the top quarter).

#include <cstdint>
#include <vector>

#include "capture/PanoramaSize.h"
#include "capture/ViewSampling.h"
#include "engine/MathTypes.h"

namespace QuorToolKit {

enum class MonoView { positiveX = 0, negativeX = 1, down = 2, up = 3, positiveZ = 4, negativeZ = 5 };  // = slot
enum class MonoKernel { general, positiveY, negativeY };

struct ViewCoordinates {
    float u = 0;  // from the view's left edge
    float v = 0;  // from the view's bottom edge
};

engine::Vec3 PanoramaDirection(float elevation, float longitude);  // (cos e sin λ, sin e, cos e cos λ)
MonoView ChooseMonoView(const engine::Vec3& direction);            // up/down first, then ±X, then ±Z on shared edges
ViewCoordinates MonoViewCoordinates(MonoView view, const engine::Vec3& direction);  // the pinhole table

// The packed word of panorama column x, row r (0 at the top) as `kernel` computes it.
uint32_t MonoPanoramaPixel(const CameraPixels& views, const PanoramaSize& panorama, MonoKernel kernel, int x, int r);
// Rows startY to startY + sliceHeight − 1 (clipped to the panorama), row t of the slice at t × W; none for a
// sliceHeight of 0 or less.
std::vector<uint32_t> MonoPanoramaRows(const CameraPixels& views, const PanoramaSize& panorama, MonoKernel kernel,
                                       int startY, int sliceHeight);
// The whole panorama, top row first, each slice from the kernel PanoramaSlices.h gives it.
std::vector<uint32_t> MonoPanorama(const CameraPixels& views, const PanoramaSize& panorama);

}  // namespace QuorToolKit
