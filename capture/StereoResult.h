#pragma once
// The stereo panorama's result on the GPU, cut into bands of rows. The whole result of a stereo capture is
// W × 2H words (the default 8192-wide capture: 256 MiB), more than one storage block of some devices holds,
// so the stacked rows (row eye × H + r) go to up to four buffers, bound to "RenderStereo" as the blocks
// "result0" to "result3". Band b holds bandRows rows from row b × bandRows on (the last band may hold fewer),
// row t of the band at t × W, and its own sentinel after them, at rows × W. Blocks past the band count are
// bound to band 0 and never written.
//
// The kernel writes each band's sentinel only when the camera pixel buffer's sentinel shows that its views
// arrived, so reading the bands back tells whether the panorama was made.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/ComputeBuffer.h"

namespace engine::render {
class ComputeShader;
}

namespace QuorToolKit {

inline constexpr int MaxStereoResultBands = 4;

struct StereoBands {
    int width = 0;      // W
    int height = 0;     // H, rows of one eye
    int bandRows = 0;   // rows of every band but perhaps the last ("resultBandRows")
    int bandCount = 0;  // 1 to 4 ("resultBandCount")

    int rows(int band) const;         // rows band holds
    size_t elements(int band) const;  // rows × W words and the sentinel
};

// The fewest bands, at most four, each within maxStorageBlockBytes; none when even four do not fit (the capture
// reports exhausted graphics memory).
std::optional<StereoBands> PlanStereoBands(int width, int height, size_t maxStorageBlockBytes);

// The band buffers of one capture, zeroed when made.
class StereoResult {
public:
    explicit StereoResult(const StereoBands& bands);  // ExhaustedGraphicsMemory when a band is too big

    const StereoBands& bands() const { return bands_; }
    const engine::render::ComputeBuffer& band(int band) const;
    // Binds "result0" to "result3" and sets "resultBandRows" and "resultBandCount" on the kernel.
    void bind(engine::render::ComputeShader& shader, int kernel) const;
    // Reads the bands into pixelValues (BGRA, rows `stride` bytes apart, the left eye's top row first). False at
    // the first band without its sentinel; the bands before it stay written.
    bool read(std::span<uint8_t> pixelValues, int stride) const;

private:
    StereoBands bands_;
    std::vector<engine::render::ComputeBuffer> buffers_;
};

}  // namespace QuorToolKit
