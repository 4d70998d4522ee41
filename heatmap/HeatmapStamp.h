#pragma once
// The footprint one point leaves on a heatmap: for every pixel offset its rings reach, the outermost ring
// that reached it. It depends on the radius alone, so it is worked out once per radius instead of per
// point, with exactly the offsets of sampling 360 angles on every ring.
//
// The footprint is kept row by row as runs of neighbouring cells, so a point is added a run at a time.
// The angles scatter, so a ring can leave holes: a short hole stays inside its run as a cell reached by
// no ring (kNoRing), a long one (on the sparse outer rings of a large radius) ends the run.

#include <span>
#include <vector>

namespace heatmap {

class HeatmapStamp {
public:
    static constexpr int kNoRing = -1;
    static constexpr float kCentreAlpha = 0.9f;  // what a point adds at its centre; 0.9 / radius less per ring

    struct Run {
        int dx = 0;        // offset of the run's first cell
        int width = 0;     // cells in the run
        size_t first = 0;  // index of its first cell in cells()
    };

    explicit HeatmapStamp(int radius);  // empty for a radius below 1

    int extent() const { return extent_; }     // the largest |dx| or |dy| reached
    std::span<const Run> runs(int dy) const {  // row dy's runs, left to right; none outside
        if (dy < -extent_ || dy > extent_ || rowStarts_.empty()) return {};
        const size_t row = static_cast<size_t>(dy + extent_);
        return std::span(runs_).subspan(rowStarts_[row], rowStarts_[row + 1] - rowStarts_[row]);
    }
    std::span<const int> cells() const { return cells_; }      // the ring that reached it, or kNoRing
    std::span<const float> alphas() const { return alphas_; }  // per ring: kCentreAlpha falling by it / radius

private:
    int extent_ = 0;
    std::vector<Run> runs_;          // bottom row first
    std::vector<size_t> rowStarts_;  // row dy's runs start at rowStarts_[dy + extent_]; one past the top row
    std::vector<int> cells_;
    std::vector<float> alphas_;
};

}  // namespace heatmap
