#pragma once
// Builds heatmap pictures (HeatmapImage.h) one after another without starting over: the stamp and its
// level steps are kept for the last radius, and the picture's buffers are reused. The rows are painted in
// bands over a thread pool; a band adds every point's stamp rows that fall in it, in the points' order, and
// then colours its rows, so each pixel goes through the same sums in the same order as in one pass.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/MathTypes.h"
#include "engine/paint/Color32.h"
#include "engine/paint/ImageData.h"
#include "engine/paint/PixelRect.h"
#include "heatmap/HeatmapStamp.h"

namespace util {
class ThreadPool;
}

namespace heatmap {

class HeatmapBuilder {
public:
    explicit HeatmapBuilder(util::ThreadPool& pool);  // paints on `pool` and the calling thread
    HeatmapBuilder();                                 // paints on the process's shared pool

    // The picture of HeatmapImage.h; the reference stays valid until the next build.
    const engine::render::ImageData& build(std::span<const engine::Vec3> points, engine::render::PixelSize size,
                                           int radius);

private:
    struct Centre {
        int x = 0;
        int y = 0;
    };

    // What the stamp's cells do to a level: each ring's 256 sums, and per cell a saturating step where
    // every reached ring adds a fixed number of levels (as it does at the usual radii).
    struct Footprint {
        explicit Footprint(int radius);

        int radius = 0;
        HeatmapStamp stamp;
        std::vector<uint8_t> sums;   // ring × 256 + level → the level after the ring's alpha is added
        std::vector<uint8_t> steps;  // per cell, when `stepsAdd`: the levels it adds, 0 where no ring reached
        bool stepsAdd = false;
    };

    void keepCentres(std::span<const engine::Vec3> points);
    void sortIntoBands(int bands);
    void paintBand(int band);

    util::ThreadPool& pool_;
    std::optional<Footprint> footprint_;
    std::vector<Centre> centres_;      // the points whose stamp reaches the picture, in order
    std::vector<size_t> bandStarts_;   // band b's centres are bandCentres_[bandStarts_[b] … bandStarts_[b + 1])
    std::vector<Centre> bandCentres_;  // per band, the centres whose stamp reaches its rows, in order
    std::vector<uint8_t> levels_;      // one per pixel, bottom row first
    std::array<engine::render::Color32, 256> ramp_{};
    engine::render::ImageData image_;
};

}  // namespace heatmap
