#pragma once
// The size rules of a panorama, written once: the capture component, its configuration, the capture command
// and the tests take a panorama's height, its least width and the side of its views from here.
//
// A panorama W pixels wide covers 360 by 180 degrees in H = W / 2 rows, rounded down: an odd width loses half a
// row. A mono image is those H rows; a stereo image stacks the left eye above the right, 2H rows, as tall as it is
// wide for an even width. A capture key refuses a width below MinPanoramaWidth.
//
// A view of a field of view F is ⌈W / 4 × tan(F / 2) × ssaaFactor⌉ pixels on a side, the angle in the kernels'
// single precision (KernelAngles.h) and the rest in double, so a 90-degree view of a 4096-wide panorama is 1025
// pixels: the tangent of 45 degrees so computed is slightly above 1. The render target takes a side of 1 to the
// device's texture size.

#include "engine/render/DeviceLimits.h"

namespace QuorToolKit {

inline constexpr int MinPanoramaWidth = 4;  // the narrowest panorama a capture key takes
inline constexpr int StereoEyes = 2;        // the eyes a stereo image stacks, the left one on top

// The panorama a reprojection fills, and how finely it samples the views.
struct PanoramaSize {
    int width = 0;       // W, `resolutionWidth`
    int height = 0;      // H, `panoramaHeight`
    int ssaaFactor = 1;  // samples per pixel along each axis
};

int PanoramaHeight(int panoramaWidth);                                 // H = W / 2, the rows of one eye
int ImageHeight(int panoramaWidth, bool stereo);                       // rows of the saved image: H mono, 2H stereo
double ViewSide(int panoramaWidth, float fovDegrees, int ssaaFactor);  // pixels of a view side: whole, unchecked
// A side of 1 to the device's texture size. Checked in double, so that a side no int holds (or one from a
// negative tangent) is refused rather than converted.
bool ViewSideFits(double side, const engine::render::DeviceLimits& limits);

}  // namespace QuorToolKit
