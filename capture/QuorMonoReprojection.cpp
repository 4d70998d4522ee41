/*
 * Converts a panorama on the GPU slice by slice and unpacks each slice into a four-byte-per-pixel
 * image in CPU memory. Each dispatch is read back and copied out before the next, because the
 * slices share one result buffer and one read-back vector.
 */
#include "capture/QuorMonoReprojection.h"

#include <cassert>

#include "capture/QuorPackedColor.h"
#include "capture/QuorPanoramaSlices.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/ComputeShader.h"

namespace QuorToolKit {

bool CubemapToEquirectangular(const QuorMonoKernels& kernels, engine::render::ComputeBuffer& result,
                              std::vector<uint32_t>& resultPixels, std::span<uint8_t> pixelValues, int stride,
                              int panoramaWidth, int panoramaHeight) {
    assert(kernels.shader && resultPixels.size() == result.count() &&
           "QuorToolKit::CubemapToEquirectangular(): kernels and read-back must be set up for the result buffer");
    const int sliceRows = SliceHeight(panoramaHeight);
    for (const QuorPanoramaSlice& slice : PanoramaSlices(panoramaWidth, panoramaHeight)) {
        const int kernel = kernels.convertPanoramaKernelIdxs[size_t(slice.kernel)];
        kernels.shader->setInt(kernel, "startY", slice.startY);
        kernels.shader->setInt(kernel, "sliceHeight", slice.sliceHeight);
        kernels.shader->dispatch(kernel, slice.groupsX, slice.groupsY);
        result.getData(std::span(resultPixels));
        // The asserted equal sizes make back() the buffer's last word. A mismatch ends the
        // conversion with the rows of earlier slices already in pixelValues.
        if (resultPixels.back() != BufferSentinelValue) return false;
        writeOutputPixels(resultPixels, pixelValues, stride, panoramaWidth, sliceRows, panoramaHeight, slice.startY);
    }
    return true;
}

void writeOutputPixels(std::span<const uint32_t> resultPixels, std::span<uint8_t> pixelValues, int stride,
                       int bitmapWidth, int inHeight, int outHeight, int yStart) {
    size_t index = 0;
    // The slice's rows start at index 0 of the read-back whatever yStart is. The outHeight test
    // trims the last slice: yStart 8, inHeight 4 and outHeight 10 write rows 8 and 9 only.
    for (int y = yStart; y < yStart + inHeight && y < outHeight; ++y, index += size_t(bitmapWidth)) {
        uint8_t* out = pixelValues.data() + size_t(stride) * size_t(y);
        for (int k = 0; k < bitmapWidth; ++k, out += 4) {
            const uint32_t word = resultPixels[index + size_t(k)];
            out[0] = PackedBlue(word);
            out[1] = PackedGreen(word);
            out[2] = PackedRed(word);
            out[3] = 255;
        }
    }
}

}  // namespace QuorToolKit
