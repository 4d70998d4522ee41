#pragma once
// The mono panorama from the six views in the camera pixel buffer, computed by the kernels of
// ConvertPanoramaShader in eight slices of rows, so that the result buffer and its CPU copy hold one slice and
// its sentinel rather than the whole panorama. Each slice is dispatched, read back and copied into the image's
// rows; a read-back without its sentinel means the kernel could not write, which the capture reports as
// exhausted graphics memory.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace engine::render {
class ComputeBuffer;
class ComputeShader;
}  // namespace engine::render

namespace QuorToolKit {

// The mono kernels of ConvertPanoramaShader, configured and bound to the camera pixel and result buffers.
struct MonoKernels {
    engine::render::ComputeShader* shader = nullptr;
    std::array<int, 3> convertPanoramaKernelIdxs{-1, -1, -1};  // general, positive-Y, negative-Y
};

// Fills the W × H panorama in pixelValues (BGRA, rows `stride` bytes apart, top first) slice by slice through
// `result` and its CPU copy resultPixels. False as soon as a slice comes back without its sentinel: the rows
// of the slices before it stay written.
bool CubemapToEquirectangular(const MonoKernels& kernels, engine::render::ComputeBuffer& result,
                              std::vector<uint32_t>& resultPixels, std::span<uint8_t> pixelValues, int stride,
                              int panoramaWidth, int panoramaHeight);

// Copies rows of packed words (bitmapWidth per row) into pixelValues from row yStart on: inHeight rows, none at
// or past outHeight. Each word becomes its blue, green and red bytes and an alpha of 255.
void writeOutputPixels(std::span<const uint32_t> resultPixels, std::span<uint8_t> pixelValues, int stride,
                       int bitmapWidth, int inHeight, int outHeight, int yStart);

}  // namespace QuorToolKit
