#include "heatmap/HeatmapBuilder.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/Color.h"
#include "heatmap/Heatmap.h"
#include "util/ThreadPool.h"

namespace heatmap {

namespace {

using engine::render::Color32;

constexpr int kAlphaLevels = 256;
constexpr int kBandRows = 16;               // rows per task: a band's levels stay in the core's cache
constexpr float kFarthest = 1073741824.0f;  // 2^30: beyond it a stamp can reach no image

// What a level becomes when a ring adds its alpha: read back as a colour, added, stored in 8 bits.
std::vector<uint8_t> levelSums(std::span<const float> alphas) {
    std::vector<uint8_t> sums(alphas.size() * kAlphaLevels);
    for (size_t ring = 0; ring < alphas.size(); ++ring)
        for (int level = 0; level < kAlphaLevels; ++level) {
            const float stored = engine::render::toColor(Color32{255, 255, 255, static_cast<uint8_t>(level)}).a;
            sums[ring * kAlphaLevels + static_cast<size_t>(level)] = engine::toByte(stored + alphas[ring]);
        }
    return sums;
}

// The levels a ring adds, when its sums are exactly "add that many, saturating at 255" for every level.
std::optional<uint8_t> fixedStep(std::span<const uint8_t> sums) {
    const int step = sums[0];
    for (int level = 0; level < kAlphaLevels; ++level)
        if (sums[static_cast<size_t>(level)] != std::min(255, level + step)) return std::nullopt;
    return static_cast<uint8_t>(step);
}

// Colorize is a function of the pixel alone, and a pixel is white with one of 256 alphas, so the
// ramp is worked out once per level.
std::array<Color32, kAlphaLevels> rampOfLevels() {
    std::array<engine::Color, kAlphaLevels> colors;
    for (int level = 0; level < kAlphaLevels; ++level)
        colors[static_cast<size_t>(level)] =
            engine::render::toColor(Color32{255, 255, 255, static_cast<uint8_t>(level)});
    Heatmap::Colorize(colors);
    std::array<Color32, kAlphaLevels> ramp;
    for (size_t level = 0; level < ramp.size(); ++level) ramp[level] = engine::render::toColor32(colors[level]);
    return ramp;
}

void addSaturating(uint8_t* levels, const uint8_t* steps, int count) {
    int i = 0;
#if defined(__SSE2__)
    // The byte addition saturates at 255 just as the scalar loop does. Loads are unaligned because
    // a clipped run can start at any pixel, and the widths step down so that nothing beyond count
    // is touched: 27 cells go as 16, 8 and 3.
    for (; i + 16 <= count; i += 16) {
        auto* at = reinterpret_cast<__m128i*>(levels + i);
        const __m128i step = _mm_loadu_si128(reinterpret_cast<const __m128i*>(steps + i));
        _mm_storeu_si128(at, _mm_adds_epu8(_mm_loadu_si128(at), step));
    }
    if (i + 8 <= count) {
        auto* at = reinterpret_cast<__m128i*>(levels + i);
        const __m128i step = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(steps + i));
        _mm_storel_epi64(at, _mm_adds_epu8(_mm_loadl_epi64(at), step));
        i += 8;
    }
#endif
    for (; i < count; ++i) levels[i] = static_cast<uint8_t>(std::min(255, levels[i] + steps[i]));
}

// The general way, for a stamp with a ring whose sums are not a fixed step: each cell's ring's sum table.
void addThroughSums(uint8_t* levels, const int* rings, const std::vector<uint8_t>& sums, int count) {
    for (int i = 0; i < count; ++i)
        if (rings[i] != HeatmapStamp::kNoRing)
            levels[i] = sums[static_cast<size_t>(rings[i]) * kAlphaLevels + levels[i]];
}

}  // namespace

HeatmapBuilder::Footprint::Footprint(int r) : radius(r), stamp(r), sums(levelSums(stamp.alphas())) {
    std::vector<std::optional<uint8_t>> ringSteps;
    for (size_t ring = 0; ring < stamp.alphas().size(); ++ring)
        ringSteps.push_back(fixedStep(std::span(sums).subspan(ring * kAlphaLevels, kAlphaLevels)));
    stepsAdd = true;
    for (const int ring : stamp.cells()) {
        const std::optional<uint8_t> step =
            ring == HeatmapStamp::kNoRing ? uint8_t{0} : ringSteps[static_cast<size_t>(ring)];
        stepsAdd = stepsAdd && step.has_value();
        steps.push_back(step.value_or(0));
    }
}

HeatmapBuilder::HeatmapBuilder(util::ThreadPool& pool) : pool_(pool) {}

HeatmapBuilder::HeatmapBuilder() : HeatmapBuilder(util::ThreadPool::shared()) {}

const engine::render::ImageData& HeatmapBuilder::build(std::span<const engine::Vec3> points,
                                                       engine::render::PixelSize size, int radius) {
    if (!footprint_ || footprint_->radius != radius) footprint_.emplace(radius);
    // Worked out anew on each build, because the thresholds in Heatmap can be changed between
    // calls.
    ramp_ = rampOfLevels();
    image_.size = size;
    const size_t count = static_cast<size_t>(std::max(size.width, 0)) * static_cast<size_t>(std::max(size.height, 0));
    image_.pixels.resize(count);
    levels_.resize(count);
    keepCentres(points);
    // Rounded up so that the last rows get a band: 100 rows make 7 bands, the last with 4 rows.
    const int bands = count == 0 ? 0 : (size.height + kBandRows - 1) / kBandRows;
    sortIntoBands(bands);
    pool_.forEach(static_cast<size_t>(bands), [this](size_t band) { paintBand(static_cast<int>(band)); });
    return image_;
}

void HeatmapBuilder::keepCentres(std::span<const engine::Vec3> points) {
    const int reach = footprint_->stamp.extent();
    const engine::render::PixelSize size = image_.size;
    centres_.clear();
    if (footprint_->stamp.cells().empty()) return;
    for (const engine::Vec3& p : points) {
        // Written as a negation so that NaN, which fails every comparison, is dropped too. The
        // limit also keeps the conversion to int in range.
        if (!(std::fabs(p.x) < kFarthest && std::fabs(p.y) < kFarthest)) continue;
        const Centre c{static_cast<int>(p.x), static_cast<int>(p.y)};
        // Keeps centres outside the picture whose stamp still reaches in: with reach 10 and width
        // 100, x from -10 to 109 stays.
        if (c.x + reach >= 0 && c.y + reach >= 0 && c.x - reach < size.width && c.y - reach < size.height)
            centres_.push_back(c);
    }
}

// A counting sort that keeps the points' order within each band.
void HeatmapBuilder::sortIntoBands(int bands) {
    const int reach = footprint_->stamp.extent();
    const int height = image_.size.height;
    // Every kept centre's stamp reaches a row of the picture, so its first band is at most its last.
    const auto forEachBand = [&](const Centre& c, auto&& act) {
        // A centre is stored once for each band its stamp touches: y = 20 with reach 5 covers rows
        // 15 to 25, so bands 0 and 1 both get it.
        for (int band = std::max(c.y - reach, 0) / kBandRows; band <= std::min(c.y + reach, height - 1) / kBandRows;
             ++band)
            act(static_cast<size_t>(band));
    };
    bandStarts_.assign(static_cast<size_t>(bands) + 1, 0);
    // Counts go one slot to the right, so the running sum turns them into start positions: counts
    // 2, 0 and 3 become 0, 2, 2, 5, and the last entry is the total.
    for (const Centre& c : centres_) forEachBand(c, [&](size_t band) { ++bandStarts_[band + 1]; });
    for (size_t band = 1; band < bandStarts_.size(); ++band) bandStarts_[band] += bandStarts_[band - 1];
    bandCentres_.resize(bandStarts_.back());
    // The write positions move on a copy, because paintBand still needs the starts.
    std::vector<size_t> next(bandStarts_.begin(), bandStarts_.end() - 1);
    for (const Centre& c : centres_) forEachBand(c, [&](size_t band) { bandCentres_[next[band]++] = c; });
}

void HeatmapBuilder::paintBand(int band) {
    const int firstRow = band * kBandRows;
    const int endRow = std::min(firstRow + kBandRows, image_.size.height);
    const int width = image_.size.width;
    const int reach = footprint_->stamp.extent();
    const size_t bandStart = static_cast<size_t>(firstRow) * static_cast<size_t>(width);
    const size_t bandEnd = static_cast<size_t>(endRow) * static_cast<size_t>(width);
    // resize keeps the levels of the previous build, so each task clears its own rows before
    // adding.
    std::fill(levels_.begin() + static_cast<ptrdiff_t>(bandStart), levels_.begin() + static_cast<ptrdiff_t>(bandEnd),
              uint8_t{0});
    const auto centres =
        std::span(bandCentres_)
            .subspan(bandStarts_[static_cast<size_t>(band)],
                     bandStarts_[static_cast<size_t>(band) + 1] - bandStarts_[static_cast<size_t>(band)]);
    for (const Centre& c : centres) {
        // Cuts the stamp to the band's rows: for rows 16 to 31, a centre at y = 14 with reach 5
        // paints dy 2 to 5, and the band above paints the rest.
        const int lowest = std::max(-reach, firstRow - c.y);
        const int highest = std::min(reach, endRow - 1 - c.y);
        for (int dy = lowest; dy <= highest; ++dy) {
            uint8_t* row = levels_.data() + static_cast<size_t>(c.y + dy) * static_cast<size_t>(width);
            for (const HeatmapStamp::Run& run : footprint_->stamp.runs(dy)) {
                const int left = std::max(0, c.x + run.dx);
                const int right = std::min(width, c.x + run.dx + run.width);
                if (left >= right) continue;
                // Skips the cells cut off at the left edge: with c.x = 3 and run.dx = -5 the run
                // starts at -2, so painting begins at its third cell.
                const size_t cell = run.first + static_cast<size_t>(left - (c.x + run.dx));
                if (footprint_->stepsAdd)
                    addSaturating(row + left, footprint_->steps.data() + cell, right - left);
                else
                    addThroughSums(row + left, footprint_->stamp.cells().data() + cell, footprint_->sums, right - left);
            }
        }
    }
    // Colours come last because levels add up and ramp colours do not.
    for (size_t i = bandStart; i < bandEnd; ++i) image_.pixels[i] = ramp_[levels_[i]];
}

}  // namespace heatmap
