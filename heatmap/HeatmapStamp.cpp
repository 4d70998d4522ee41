#include "heatmap/HeatmapStamp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

namespace heatmap {

namespace {

constexpr int kAnglesPerRing = 360;
constexpr float kCentreAlpha = 0.9f;

// A float product truncated toward zero, as each sample's coordinate is.
int ringOffset(double unit, int ring) { return static_cast<int>(static_cast<float>(unit) * static_cast<float>(ring)); }

}  // namespace

HeatmapStamp::HeatmapStamp(int radius) {
    if (radius < 1) return;
    const float step = kCentreAlpha / static_cast<float>(radius);
    float alpha = kCentreAlpha;
    for (int ring = 0; ring < radius; ++ring) {
        alphas_.push_back(alpha);
        // The angle k is in radians, not degrees: the samples scatter around the ring rather than sweep it.
        for (int k = 0; k < kAnglesPerRing; ++k) {
            const double angle = static_cast<double>(k);
            offsets_.push_back({ringOffset(std::cos(angle), ring), ringOffset(std::sin(angle), ring), ring});
        }
        alpha -= step;
    }
    // A pixel keeps the last ring written to it, which is the outermost: sort each pixel's samples
    // together, outermost last, and keep that one.
    std::sort(offsets_.begin(), offsets_.end(), [](const Offset& a, const Offset& b) {
        return std::tie(a.dy, a.dx, a.ring) < std::tie(b.dy, b.dx, b.ring);
    });
    std::vector<Offset> unique;
    for (size_t i = 0; i < offsets_.size(); ++i) {
        const bool lastOfPixel =
            i + 1 == offsets_.size() || offsets_[i + 1].dx != offsets_[i].dx || offsets_[i + 1].dy != offsets_[i].dy;
        if (!lastOfPixel) continue;
        unique.push_back(offsets_[i]);
        extent_ = std::max({extent_, std::abs(offsets_[i].dx), std::abs(offsets_[i].dy)});
    }
    offsets_ = std::move(unique);
}

}  // namespace heatmap
