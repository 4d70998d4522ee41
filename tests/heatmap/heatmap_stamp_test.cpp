/*
 * Checks the precomputed stamp by unpacking its runs into a map from pixel offset to ring and
 * comparing that with a map sampled directly from sines and cosines. A run covers neighbouring
 * cells of one row and may contain cells marked kNoRing, which the unpacking skips.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

#include "heatmap/HeatmapStamp.h"

using heatmap::HeatmapStamp;

namespace {

using Pixel = std::pair<int, int>;  // dx, dy

// The rings' samples written one after another, the last write to a pixel winning.
std::map<Pixel, int> sampledRings(int radius) {
    // The angles 0 to 359 go to cos and sin as radians, not degrees, and offsets are cut toward
    // zero. Rings are written from the inside out, so where two hit the same pixel the larger
    // number stays.
    std::map<Pixel, int> rings;
    for (int j = 0; j < radius; ++j)
        for (int k = 0; k < 360; ++k) {
            const float c = static_cast<float>(std::cos(static_cast<double>(k)));
            const float s = static_cast<float>(std::sin(static_cast<double>(k)));
            rings[{static_cast<int>(c * static_cast<float>(j)), static_cast<int>(s * static_cast<float>(j))}] = j;
        }
    return rings;
}

}  // namespace

TEST(HeatmapStamp, HoldsEveryReachedPixelOnceWithItsOutermostRing) {
    // At radius 400 the outer rings' 360 samples leave holes wide enough to end runs.
    for (int radius : {1, 2, 40, 400}) {
        SCOPED_TRACE(radius);
        const HeatmapStamp stamp(radius);
        std::map<Pixel, int> held;
        size_t runs = 0;
        for (int dy = -stamp.extent(); dy <= stamp.extent(); ++dy) {
            // Starts one column left of the stamp, so that a first run at -extent passes the
            // strict comparison.
            int rightOfLast = -stamp.extent() - 1;
            for (const HeatmapStamp::Run& run : stamp.runs(dy)) {
                ++runs;
                EXPECT_GT(run.dx, rightOfLast) << "runs left to right, apart";
                EXPECT_NE(stamp.cells()[run.first], HeatmapStamp::kNoRing) << "a run starts on a reached pixel";
                EXPECT_NE(stamp.cells()[run.first + static_cast<size_t>(run.width) - 1], HeatmapStamp::kNoRing);
                for (int i = 0; i < run.width; ++i)
                    if (const int ring = stamp.cells()[run.first + static_cast<size_t>(i)];
                        ring != HeatmapStamp::kNoRing)
                        held[{run.dx + i, dy}] = ring;
                rightOfLast = run.dx + run.width;
            }
        }
        EXPECT_EQ(held, sampledRings(radius));
        if (radius == 400) {
            // The stamp has 2 * extent + 1 rows, so more runs than that means at least one row is
            // split.
            EXPECT_GT(runs, static_cast<size_t>(2 * stamp.extent() + 1)) << "long holes end runs";
        }
        EXPECT_EQ(stamp.alphas().size(), static_cast<size_t>(radius));
    }
    // Radius 0 has no rings, yet asking for the middle row must still work and give nothing.
    EXPECT_TRUE(HeatmapStamp(0).cells().empty());
    EXPECT_TRUE(HeatmapStamp(0).runs(0).empty());
}
