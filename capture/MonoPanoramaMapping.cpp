/*
 * Computes a mono panorama backwards from the output: a pixel's sample positions become angles,
 * the angles a direction, the direction a view and a point in it, and the colours found there are
 * averaged. MonoPanorama() goes through the slices from top to bottom, MonoPanoramaRows() through
 * their pixels, and MonoPanoramaPixel() through the samples inside one pixel. No state is kept
 * here between calls.
 */
#include "capture/MonoPanoramaMapping.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "capture/PackedColor.h"
#include "capture/PanoramaSlices.h"

namespace QuorToolKit {

namespace {

constexpr float kPi = 3.1415927f;

// One view is enough for these kernels: beyond 45 degrees of elevation sin e is at least cos e, so
// y is the largest component throughout the top and bottom quarters.
MonoView forcedView(MonoKernel kernel) { return kernel == MonoKernel::positiveY ? MonoView::down : MonoView::up; }

// One sample of the pixel grid refined ssaaFactor times: i counts sample rows from the bottom, j columns.
uint32_t sample(const CameraPixels& views, const PanoramaSize& panorama, MonoKernel kernel, int i, int j) {
    const int s = panorama.ssaaFactor;
    // A sample sits on the lower left corner of its cell, not at its centre: i = 0 is −90 degrees,
    // and i at three quarters of the refined height is 45.
    const float elevation = (float(i) / float(s * panorama.height) - 0.5f) * kPi;
    const float longitude = (float(j) / float(s * panorama.width) * 2.0f - 1.0f) * kPi;
    const engine::Vec3 d = PanoramaDirection(elevation, longitude);
    const MonoView view = kernel == MonoKernel::general ? ChooseMonoView(d) : forcedView(kernel);
    ViewCoordinates at = MonoViewCoordinates(view, d);
    if (kernel == MonoKernel::general) {
        at.u = std::min(at.u, 1.0f - 1.0f / float(views.width));
        at.v = std::min(at.v, 1.0f - 1.0f / float(views.height));
    }
    return SampleView(views, int(view), at.u, at.v);
}

}  // namespace

engine::Vec3 PanoramaDirection(float elevation, float longitude) {
    return {std::cos(elevation) * std::sin(longitude), std::sin(elevation), std::cos(elevation) * std::cos(longitude)};
}

// The comparisons accept equality, so (1, 1, 0) goes to up and (1, 0, 1) to positiveX. The winning
// component of a unit direction is not zero, which lets MonoViewCoordinates() divide by it.
MonoView ChooseMonoView(const engine::Vec3& d) {
    const float ax = std::fabs(d.x), ay = std::fabs(d.y), az = std::fabs(d.z);
    if (ax <= ay && az <= ay) return d.y < 0 ? MonoView::down : MonoView::up;
    if (az <= ax && ay <= ax) return d.x > 0 ? MonoView::positiveX : MonoView::negativeX;
    return d.z > 0 ? MonoView::positiveZ : MonoView::negativeZ;
}

// The divisor keeps its sign, hence the differing signs in the table: (-1, 0.5, 0) in negativeX
// gives v = (1 + 0.5) / 2 = 0.75, the same height as (1, 0.5, 0) in positiveX.
ViewCoordinates MonoViewCoordinates(MonoView view, const engine::Vec3& d) {
    switch (view) {
        case MonoView::positiveX: return {(1 - d.z / d.x) / 2, (1 + d.y / d.x) / 2};
        case MonoView::negativeX: return {(1 - d.z / d.x) / 2, (1 - d.y / d.x) / 2};
        case MonoView::down: return {(1 - d.x / d.y) / 2, (1 - d.z / d.y) / 2};
        case MonoView::up: return {(1 + d.x / d.y) / 2, (1 - d.z / d.y) / 2};
        case MonoView::positiveZ: return {(1 + d.x / d.z) / 2, (1 + d.y / d.z) / 2};
        case MonoView::negativeZ: return {(1 + d.x / d.z) / 2, (1 - d.y / d.z) / 2};
    }
    return {};
}

uint32_t MonoPanoramaPixel(const CameraPixels& views, const PanoramaSize& panorama, MonoKernel kernel, int x, int r) {
    const int s = panorama.ssaaFactor;
    assert(s >= 1 && "QuorToolKit::MonoPanoramaPixel(): ssaaFactor must be at least 1");
    // Rows count from the top but samples from the bottom: with height 4 and factor 2, row 0
    // becomes y = 3 and takes sample rows 6 and 7.
    const int y = panorama.height - 1 - r;
    uint32_t sums[3] = {0, 0, 0};
    for (int i = y * s; i < y * s + s; ++i)
        for (int j = x * s; j < x * s + s; ++j) {
            const uint32_t word = sample(views, panorama, kernel, i, j);
            sums[0] += PackedRed(word);
            sums[1] += PackedGreen(word);
            sums[2] += PackedBlue(word);
        }
    // Integer division drops the fraction: four samples summing to 41 give 10.
    const auto samples = uint32_t(s * s);
    return PackColor(sums[0] / samples, sums[1] / samples, sums[2] / samples);
}

std::vector<uint32_t> MonoPanoramaRows(const CameraPixels& views, const PanoramaSize& panorama, MonoKernel kernel,
                                       int startY, int sliceHeight) {
    const int end = std::min(startY + sliceHeight, panorama.height);
    std::vector<uint32_t> rows;
    for (int r = std::max(startY, 0); r < end; ++r)
        for (int x = 0; x < panorama.width; ++x) rows.push_back(MonoPanoramaPixel(views, panorama, kernel, x, r));
    return rows;
}

std::vector<uint32_t> MonoPanorama(const CameraPixels& views, const PanoramaSize& panorama) {
    std::vector<uint32_t> image;
    for (const PanoramaSlice& slice : PanoramaSlices(panorama.width, panorama.height)) {
        const std::vector<uint32_t> rows =
            MonoPanoramaRows(views, panorama, slice.kernel, slice.startY, slice.sliceHeight);
        image.insert(image.end(), rows.begin(), rows.end());
    }
    return image;
}

}  // namespace QuorToolKit
