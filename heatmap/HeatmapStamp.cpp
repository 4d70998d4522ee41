#include "heatmap/HeatmapStamp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

namespace heatmap {

namespace {

constexpr int kAnglesPerRing = 360;
// A hole wider than this ends a run: stepping over a few unreached cells costs less than starting a run.
constexpr int kWidestHole = 8;

struct Sample {
    int dx = 0;
    int dy = 0;
    int ring = 0;
};

// A float product truncated toward zero, as each sample's coordinate is.
int ringOffset(double unit, int ring) { return static_cast<int>(static_cast<float>(unit) * static_cast<float>(ring)); }

// Every pixel the rings reach once, row by row and left to right, with the outermost ring that reached it:
// a pixel keeps the last ring written to it.
std::vector<Sample> reachedPixels(int radius) {
    std::vector<Sample> samples;
    for (int ring = 0; ring < radius; ++ring)
        // The angle k is in radians, not degrees: the samples scatter around the ring rather than sweep it.
        for (int k = 0; k < kAnglesPerRing; ++k) {
            const double angle = static_cast<double>(k);
            samples.push_back({ringOffset(std::cos(angle), ring), ringOffset(std::sin(angle), ring), ring});
        }
    std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) {
        return std::tie(a.dy, a.dx, a.ring) < std::tie(b.dy, b.dx, b.ring);
    });
    std::vector<Sample> pixels;
    for (size_t i = 0; i < samples.size(); ++i) {
        const bool lastOfPixel =
            i + 1 == samples.size() || samples[i + 1].dx != samples[i].dx || samples[i + 1].dy != samples[i].dy;
        if (lastOfPixel) pixels.push_back(samples[i]);
    }
    return pixels;
}

}  // namespace

HeatmapStamp::HeatmapStamp(int radius) {
    if (radius < 1) return;
    const float step = kCentreAlpha / static_cast<float>(radius);
    float alpha = kCentreAlpha;
    for (int ring = 0; ring < radius; ++ring, alpha -= step) alphas_.push_back(alpha);
    const std::vector<Sample> pixels = reachedPixels(radius);
    for (const Sample& p : pixels) extent_ = std::max({extent_, std::abs(p.dx), std::abs(p.dy)});
    size_t next = 0;
    for (int dy = -extent_; dy <= extent_; ++dy) {
        rowStarts_.push_back(runs_.size());
        for (; next < pixels.size() && pixels[next].dy == dy; ++next) {
            const Sample& p = pixels[next];
            const bool extends =
                runs_.size() > rowStarts_.back() && p.dx - (runs_.back().dx + runs_.back().width) <= kWidestHole;
            if (!extends) runs_.push_back({p.dx, 0, cells_.size()});
            Run& run = runs_.back();
            cells_.resize(run.first + static_cast<size_t>(p.dx - run.dx), kNoRing);
            cells_.push_back(p.ring);
            run.width = p.dx - run.dx + 1;
        }
    }
    rowStarts_.push_back(runs_.size());
}

}  // namespace heatmap
