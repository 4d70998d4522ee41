/*
 * Derives a panorama's whole pixel sizes from its width, field of view and sampling factor, and
 * tests a view side against the device.
 */
#include "capture/PanoramaSize.h"

#include <cmath>

#include "capture/KernelAngles.h"

namespace QuorToolKit {

int PanoramaHeight(int panoramaWidth) { return panoramaWidth / 2; }

int ImageHeight(int panoramaWidth, bool stereo) { return PanoramaHeight(panoramaWidth) * (stereo ? StereoEyes : 1); }

// The factor multiplies before the rounding, so the side is rounded up once.
double ViewSide(int panoramaWidth, float fovDegrees, int ssaaFactor) {
    const double quarterWidth = double(panoramaWidth) * 90.0 / 360.0;
    return std::ceil(quarterWidth * std::tan(double(HalfAngleRadians(fovDegrees))) * double(ssaaFactor));
}

// A NaN side fails the comparisons and is refused too.
bool ViewSideFits(double side, const engine::render::DeviceLimits& limits) {
    return side >= 1.0 && side <= double(limits.maxTextureSize);
}

}  // namespace QuorToolKit
