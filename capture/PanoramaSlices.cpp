/*
 * Plans the dispatches of a mono panorama in equal steps of rows. With 1024 rows the step is 128:
 * slices 0 and 1 go to negativeY, 6 and 7 to positiveY, and 2 to 5 to general.
 */
#include "capture/PanoramaSlices.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ComputeKernelSource.h"

namespace QuorToolKit {

int SliceHeight(int panoramaHeight) { return (panoramaHeight + ResultBufferSlices - 1) / ResultBufferSlices; }

std::array<PanoramaSlice, ResultBufferSlices> PanoramaSlices(int panoramaWidth, int panoramaHeight) {
    const int d = SliceHeight(panoramaHeight);
    // Both limits round towards the poles, so a row cut by a quarter line stays with the general
    // kernel.
    const float q1 = std::floor(float(panoramaHeight) * 0.25f);
    const float q3 = std::ceil(float(panoramaHeight) * 0.75f);
    std::array<PanoramaSlice, ResultBufferSlices> slices;
    for (int n = 0; n < ResultBufferSlices; ++n) {
        const int startY = n * d;
        const int end = std::min(startY + d, panoramaHeight);
        PanoramaSlice& slice = slices[size_t(n)];
        // The groups come from d, so a short or empty slice is dispatched like a full one.
        slice = {startY, end - startY, MonoKernel::general, engine::render::kernelGroups(panoramaWidth),
                 engine::render::kernelGroups(d)};
        if (float(end) <= q1)
            slice.kernel = MonoKernel::negativeY;
        else if (float(startY) >= q3)
            slice.kernel = MonoKernel::positiveY;
    }
    return slices;
}

}  // namespace QuorToolKit
