#pragma once
// A mono panorama is reprojected in eight slices of (H + 7) / 8 rows, so the result buffer holds one slice and
// its sentinel. A slice wholly in the top quarter goes to the negative-Y kernel, one wholly in the bottom quarter
// to the positive-Y kernel, any other to the general kernel. Each is dispatched over its slice's rows alone, so no
// invocation of a dispatch is spent on rows it does not write. Slices that begin after the last row keep a
// sliceHeight of 0 or less: they write only the sentinel.

#include <array>

#include "capture/MonoPanoramaMapping.h"

namespace QuorToolKit {

inline constexpr int ResultBufferSlices = 8;

struct PanoramaSlice {
    int startY = 0;       // the slice's first panorama row, from the top
    int sliceHeight = 0;  // rows it writes; 0 or negative past the end
    MonoKernel kernel = MonoKernel::general;
    int groupsX = 0;  // thread groups to dispatch
    int groupsY = 0;
};

int SliceHeight(int panoramaHeight);  // (H + 7) / 8, the rows of the result buffer
std::array<PanoramaSlice, ResultBufferSlices> PanoramaSlices(int panoramaWidth, int panoramaHeight);

}  // namespace QuorToolKit
