#pragma once
// The footprint one point leaves on a heatmap: for every pixel offset its rings reach, the alpha of
// the outermost ring that reached it. It depends on the radius alone, so one is worked out per build
// instead of per point, with exactly the offsets and alphas of sampling 360 angles on every ring.

#include <span>
#include <vector>

namespace heatmap {

class HeatmapStamp {
public:
    struct Offset {
        int dx = 0;
        int dy = 0;
        int ring = 0;  // index into alphas()
    };

    explicit HeatmapStamp(int radius);  // empty for a radius below 1

    std::span<const Offset> offsets() const { return offsets_; }  // each pixel once, row by row
    std::span<const float> alphas() const { return alphas_; }     // per ring: 0.9 falling by 0.9 / radius
    int extent() const { return extent_; }                        // the largest |dx| or |dy|

private:
    std::vector<Offset> offsets_;
    std::vector<float> alphas_;
    int extent_ = 0;
};

}  // namespace heatmap
