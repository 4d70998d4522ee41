#pragma once
// How every reprojection kernel reads a rendered view out of the camera pixel buffer: bilinear between the four
// nearest pixels, each channel as a float, truncated back to a byte.
//
// The buffer holds views in slots of width × height packed words, bottom row first; (u, v) run from the view's
// left and bottom edges over [0, 1]. Pixel coordinates are limited to the view on both sides, so a direction that
// rounding puts a hair outside the view reads its edge pixel instead of a neighbouring slot.

#include <cstdint>
#include <span>

namespace QuorToolKit {

struct CameraPixels {
    std::span<const uint32_t> words;  // slot n from n × width × height on; a trailing sentinel is allowed
    int width = 0;                    // `cameraWidth`
    int height = 0;                   // `cameraHeight`
};

uint32_t SampleView(const CameraPixels& pixels, int view, float u, float v);  // the packed word at (u, v)

}  // namespace QuorToolKit
