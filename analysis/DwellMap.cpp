/*
 * Turns tracks of timed points into a density picture. dwellMap picks the tracks of the members in
 * the asked mode and passes them with that mode's pixel area to trackMap. There each point's
 * seconds land in one pixel, the picture is blurred along rows and then columns, and the sums are
 * scaled to a mean per unit of area.
 */
#include "analysis/DwellMap.h"

#include <algorithm>
#include <cmath>

#include "records/SampleMapping.h"

namespace analysis {

namespace {

std::vector<float> gaussianKernel(double sigma) {
    // The kernel reaches three standard deviations to each side, at least one pixel: sigma 2 gives
    // reach 6 and 13 weights.
    const int reach = std::max(1, static_cast<int>(std::ceil(3.0 * sigma)));
    std::vector<float> kernel(static_cast<size_t>(2 * reach + 1));
    double sum = 0.0;
    for (int i = -reach; i <= reach; ++i) {
        const double w = std::exp(-0.5 * (i * i) / (sigma * sigma));
        kernel[static_cast<size_t>(i + reach)] = static_cast<float>(w);
        sum += w;
    }
    // With weights that sum to 1 the blur moves seconds around without adding any.
    for (float& w : kernel) w = static_cast<float>(w / sum);
    return kernel;
}

// One pass of the kernel along rows (step 1) or columns (step = width); beyond the edges counts as empty,
// so time spent at the rim is not folded back.
std::vector<float> blurred(const std::vector<float>& in, engine::render::PixelSize size, bool alongRows,
                           const std::vector<float>& kernel) {
    const int reach = static_cast<int>(kernel.size() / 2);
    std::vector<float> out(in.size(), 0.0f);
    const int lines = alongRows ? size.height : size.width;
    const int length = alongRows ? size.width : size.height;
    for (int line = 0; line < lines; ++line)
        for (int i = 0; i < length; ++i) {
            const auto at = [&](int k) {
                return alongRows ? static_cast<size_t>(line) * size.width + k
                                 : static_cast<size_t>(k) * size.width + line;
            };
            const float v = in[at(i)];
            if (v == 0.0f) continue;
            // The range is cut at the line's ends and the weights are not rescaled, so the share
            // that would fall outside is lost.
            for (int k = std::max(0, i - reach); k <= std::min(length - 1, i + reach); ++k)
                out[at(k)] += v * kernel[static_cast<size_t>(k - i + reach)];
        }
    return out;
}

// The area of one pixel in the mode's unit of area.
double pixelArea(VisitMode mode, engine::render::PixelSize size) {
    const double pixels = static_cast<double>(size.width) * size.height;
    if (mode == VisitMode::Store) return records::kPlanWidthMetres * records::kPlanHeightMetres / pixels;
    // The whole picture is 100 units of 1 %: a pixel of a 200 by 100 picture covers 100 / 20000 =
    // 0.005 of them.
    return 100.0 / pixels;
}

}  // namespace

float DwellMap::max() const { return values.empty() ? 0.0f : *std::max_element(values.begin(), values.end()); }

DwellMap trackMap(const std::vector<const std::vector<TrackPoint>*>& tracks, engine::render::PixelSize size,
                  double pixelArea) {
    DwellMap map{size, std::vector<float>(static_cast<size_t>(size.width) * size.height, 0.0f)};
    if (tracks.empty()) return map;
    for (const std::vector<TrackPoint>* track : tracks)
        for (const TrackPoint& point : *track) {
            // Compared before the cast: a point far off the picture is beyond what an int holds.
            const float column = std::floor(point.u * static_cast<float>(size.width));
            const float line = std::floor((1.0f - point.v) * static_cast<float>(size.height));
            // Put as a negated "inside" test so that a NaN, which fails every comparison, is
            // skipped as well.
            if (!(column >= 0.0f && line >= 0.0f && column < static_cast<float>(size.width) &&
                  line < static_cast<float>(size.height)))
                continue;
            const int x = static_cast<int>(column);
            const int y = static_cast<int>(line);
            map.values[static_cast<size_t>(y) * size.width + x] += static_cast<float>(point.seconds);
        }
    // Both passes share this kernel, sized by the width alone, so a point spreads equally far in
    // pixels both ways.
    const std::vector<float> kernel = gaussianKernel(kKernelFraction * size.width);
    map.values = blurred(blurred(map.values, size, true, kernel), size, false, kernel);
    // A track without a point in the picture still counts in the divisor; that keeps the value a
    // mean over all tracks given.
    const auto scale = static_cast<float>(1.0 / (pixelArea * static_cast<double>(tracks.size())));
    for (float& v : map.values) v *= scale;
    return map;
}

DwellMap dwellMap(const std::vector<const Participant*>& members, VisitMode mode, engine::render::PixelSize size) {
    std::vector<const std::vector<TrackPoint>*> tracks;
    for (const Participant* p : members)
        if (p->mode == mode) tracks.push_back(&p->track);
    return trackMap(tracks, size, pixelArea(mode, size));
}

const char* dwellUnit(VisitMode mode) { return mode == VisitMode::Store ? "s/m²" : "s per 1 % of the shelf"; }

}  // namespace analysis
