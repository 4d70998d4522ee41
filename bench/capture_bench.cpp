// A 4096 x 2048 mono panorama from six 1025 x 1025 views: the capture's reprojection on the headless context
// (eight slices, each dispatched, read back and copied into the image), against a general-purpose CPU converter
// on every core. Runs from the repository root, where the kernels are.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "bench/cube_to_equirectangular_reference.h"
#include "capture/MonoReprojection.h"
#include "capture/PackedColor.h"
#include "capture/PanoramaSlices.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/GraphicsContext.h"

namespace {

using engine::render::ComputeBuffer;
using engine::render::ComputeShader;

constexpr int kPanoramaWidth = 4096;
constexpr int kPanoramaHeight = 2048;
constexpr int kViewSide = 1025;
constexpr int kViews = 6;
// Bytes per output row at four bytes a pixel: 4 × 4096 = 16384.
constexpr int kStride = 4 * kPanoramaWidth;

// Built on the first call and kept for the rest of the process; each call makes it current again.
engine::render::GraphicsContext& context() {
    static const std::unique_ptr<engine::render::GraphicsContext> made =
        engine::render::createGraphicsContext({.headless = true, .width = 64, .height = 64});
    made->makeCurrent();
    return *made;
}

// Six views of smooth gradients and a few hard edges, each its own, then the sentinel.
std::vector<uint32_t> patternedViews() {
    std::vector<uint32_t> words;
    // Room for 6 × 1025 × 1025 + 1 = 6,303,751 words, so the pushes below never reallocate.
    words.reserve(size_t(kViews * kViewSide * kViewSide + 1));
    // View outermost and x innermost puts view n at word n × 1025 × 1025, the layout both
    // converters are given. The green term may wrap below zero, harmlessly since 256 divides 2^32:
    // view 0 at y = 1024 gives 255 - 256 = -1, which % 256 turns into 255. Blue is a checkerboard
    // of 64-pixel squares, 0 or 200, whose phase flips from one view to the next.
    for (uint32_t view = 0; view < kViews; ++view)
        for (uint32_t y = 0; y < kViewSide; ++y)
            for (uint32_t x = 0; x < kViewSide; ++x)
                words.push_back(QuorToolKit::PackColor((40 * view + x / 4) % 256, (255 - y / 4 - 5 * view) % 256,
                                                       ((x / 64 + y / 64 + view) % 2) * 200));
    words.push_back(QuorToolKit::BufferSentinelValue);
    return words;
}

// The kernels with their uniforms and buffers set as a capture sets them, every kernel alike.
QuorToolKit::MonoKernels configuredKernels(ComputeShader& shader, const ComputeBuffer& cameraPixels,
                                           const ComputeBuffer& result) {
    const QuorToolKit::MonoKernels kernels{&shader,
                                           {shader.findKernel("CubeMapToEquirectangular"),
                                            shader.findKernel("CubeMapToEquirectangularPositiveY"),
                                            shader.findKernel("CubeMapToEquirectangularNegativeY")}};
    // Buffers and uniforms are set by kernel index, so each of the three kernels needs the whole
    // set.
    for (const int kernel : kernels.convertPanoramaKernelIdxs) {
        shader.setBuffer(kernel, "cameraPixels", cameraPixels);
        shader.setBuffer(kernel, "result", result);
        shader.setInt(kernel, "equirectangularWidth", kPanoramaWidth);
        shader.setInt(kernel, "equirectangularHeight", kPanoramaHeight);
        shader.setInt(kernel, "ssaaFactor", 1);
        shader.setInt(kernel, "cameraWidth", kViewSide);
        shader.setInt(kernel, "cameraHeight", kViewSide);
        // The sentinel is the last word of each buffer, hence count - 1; for the camera pixels
        // that is index 6,303,750, just past the sixth view.
        shader.setInt(kernel, "cameraPixelsSentinelIdx", int(cameraPixels.count()) - 1);
        shader.setInt(kernel, "sentinelIdx", int(result.count()) - 1);
    }
    return kernels;
}

void BM_MonoReprojection(benchmark::State& state) {
    // Called for its effect: the context has to be current before the shader and buffers below are
    // created.
    context();
    ComputeShader shader("ConvertPanoramaShader");
    const std::vector<uint32_t> views = patternedViews();
    ComputeBuffer cameraPixels(views.size(), sizeof(uint32_t));
    cameraPixels.setData(std::span(views));
    // Holds one slice of the panorama plus a word for the sentinel, and is reused from slice to
    // slice.
    ComputeBuffer result(size_t(kPanoramaWidth * QuorToolKit::SliceHeight(kPanoramaHeight) + 1), sizeof(uint32_t));
    const QuorToolKit::MonoKernels kernels = configuredKernels(shader, cameraPixels, result);
    std::vector<uint32_t> resultPixels(result.count());
    // The whole panorama, 16384 × 2048 = 33,554,432 bytes, allocated once outside the timed loop.
    std::vector<uint8_t> pixelValues(size_t(kStride * kPanoramaHeight));
    for (auto _ : state) {
        if (!QuorToolKit::CubemapToEquirectangular(kernels, result, resultPixels, pixelValues, kStride, kPanoramaWidth,
                                                   kPanoramaHeight))
            state.SkipWithError("a slice came back without its sentinel");
        benchmark::DoNotOptimize(pixelValues.data());
        benchmark::ClobberMemory();
    }
}
// Wall-clock time, because CPU time of the calling thread would miss work done on the GPU.
BENCHMARK(BM_MonoReprojection)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReferenceCubeToEquirectangular(benchmark::State& state) {
    const std::vector<uint32_t> views = patternedViews();
    // The constructor works out the trig tables, so they stay out of the timing.
    const capture::reference::CubeToEquirectangular converter(kPanoramaWidth, kPanoramaHeight);
    std::vector<uint8_t> pixelValues(size_t(kStride * kPanoramaHeight));
    for (auto _ : state) {
        // The span also carries the trailing sentinel, which lies beyond the six faces: face 5
        // ends at word 6,303,749.
        converter.convert({views, kViewSide}, pixelValues, kStride);
        benchmark::DoNotOptimize(pixelValues.data());
        benchmark::ClobberMemory();
    }
}
// Wall-clock again: the conversion runs on several threads, and the calling thread's CPU time
// would leave out theirs.
BENCHMARK(BM_ReferenceCubeToEquirectangular)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
