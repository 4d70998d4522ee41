/*
 * Runs the slice plan on the GPU and turns the packed words into image rows. The order within a
 * slice matters: parameters and a cleared sentinel, dispatch, read-back, sentinel test, then the
 * copy, so that words left by an earlier slice are not taken for new output.
 */
#include "capture/MonoReprojection.h"

#include <bit>
#include <cassert>
#include <cstring>

#include "capture/PackedColor.h"
#include "capture/PanoramaSlices.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/ComputeShader.h"

namespace QuorToolKit {
namespace {

constexpr uint32_t NoSentinel = 0;

}  // namespace

bool CubemapToEquirectangular(const MonoKernels& kernels, engine::render::ComputeBuffer& result,
                              std::vector<uint32_t>& resultPixels, std::span<uint8_t> pixelValues, int stride,
                              int panoramaWidth, int panoramaHeight) {
    assert(kernels.shader && resultPixels.size() == result.count() &&
           "QuorToolKit::CubemapToEquirectangular(): kernels and read-back must be set up for the result buffer");
    const int sliceRows = SliceHeight(panoramaHeight);
    for (const PanoramaSlice& slice : PanoramaSlices(panoramaWidth, panoramaHeight)) {
        // The MonoKernel value is the index, so the array must stay in that enum's order.
        const int kernel = kernels.convertPanoramaKernelIdxs[size_t(slice.kernel)];
        kernels.shader->setInt(kernel, "startY", slice.startY);
        kernels.shader->setInt(kernel, "sliceHeight", slice.sliceHeight);
        result.setData(std::span(&NoSentinel, 1), result.count() - 1);  // the slice before left one there
        kernels.shader->dispatch(kernel, slice.groupsX, slice.groupsY);
        result.getData(std::span(resultPixels));
        if (resultPixels.back() != BufferSentinelValue) return false;
        // sliceRows is the full step even for a shorter slice; the height limit does the cutting.
        // With 12 rows the step is 2, and the slices starting at 12 and 14 copy nothing.
        writeOutputPixels(resultPixels, pixelValues, stride, panoramaWidth, sliceRows, panoramaHeight, slice.startY);
    }
    return true;
}

// The caller must supply bitmapWidth words for each row copied, and a pixelValues that reaches the
// end of the last of those rows.
void writeOutputPixels(std::span<const uint32_t> resultPixels, std::span<uint8_t> pixelValues, int stride,
                       int bitmapWidth, int inHeight, int outHeight, int yStart) {
    // In little-endian memory a packed word is already blue, green, red and a zero byte: a pixel is the word with
    // an opaque top byte, which the compiler copies many at a time.
    static_assert(
        std::endian::native == std::endian::little,
        "QuorToolKit::writeOutputPixels(): the packed word is laid out as BGRA only on little-endian machines");
    constexpr uint32_t opaque = 0xff000000u;
    const uint32_t* in = resultPixels.data();
    for (int y = yStart; y < yStart + inHeight && y < outHeight; ++y, in += bitmapWidth) {
        uint8_t* out = pixelValues.data() + size_t(stride) * size_t(y);
        for (int k = 0; k < bitmapWidth; ++k) {
            // 0x00112233 becomes 0xff112233, which memory holds as the bytes 33 22 11 ff.
            const uint32_t pixel = in[k] | opaque;
            std::memcpy(out + 4 * size_t(k), &pixel, sizeof pixel);
        }
    }
}

}  // namespace QuorToolKit
