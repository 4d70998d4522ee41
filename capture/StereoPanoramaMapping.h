#pragma once
// The stereo panorama on the CPU, pixel for pixel what ConvertPanoramaStereoShader.comp computes from the views
// of a stereo capture, so the GPU can be proved against it. One sample per pixel.
//
// Each eye sits a × half the eye distance to the side of the centre, with a = IpdScaleFunction of the elevation:
// 1 at the horizon, 0 at the poles. A pixel's eye ray meets the capture circle between two neighbouring circle
// points L and U; each gives its side view where that view covers the direction (short of its top and bottom
// edges: v'² ≤ 0.9), else its view tilted up or down, and the two samples are blended by where the ray falls
// between them. Within about 14.4 degrees of the poles the result is blended towards the straight down or up view, so
// the eyes meet there.
//
// Views: 0 down, 1 up, then circle point v's view of kind k (0 turned left, 1 turned right, 2 tilted up, 3 tilted
// down) at 2 + 4v + k. The panorama stacks the left eye's H rows (row 0 looking straight up) above the right
// eye's; column 0 looks behind.

#include <cstdint>
#include <vector>

#include "capture/ViewSampling.h"

namespace QuorToolKit {

struct CaptureConfiguration;

// What the stereo mapping reads of the configuration.
struct StereoParameters {
    int width = 0;   // W
    int height = 0;  // H, rows of one eye
    int numCirclePoints = 0;
    float tanHalfHFov = 0.0f;
    float tanHalfVFov = 0.0f;
    float hFovAdjust = 0.0f;  // radians
    float vFovAdjust = 0.0f;  // radians
    float interpupillaryDistance = 0.0f;
    float circleRadius = 0.0f;
};

StereoParameters StereoParametersOf(const CaptureConfiguration& config);  // config must be stereo

// The packed word of eye (0 left, 1 right) at column x, row r of that eye (0 at the top), from views holding
// all 4P + 2 views in the order above.
uint32_t StereoPanoramaPixel(const CameraPixels& views, const StereoParameters& stereo, int eye, int x, int r);
// Both eyes, 2H rows of W words, the left eye's rows first.
std::vector<uint32_t> StereoPanorama(const CameraPixels& views, const StereoParameters& stereo);

}  // namespace QuorToolKit
