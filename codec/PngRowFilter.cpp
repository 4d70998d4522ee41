/*
 * Writes a row as a type byte and then each byte minus its prediction. Up has a tight loop of its
 * own, while the adaptive path runs the general filter once per type and keeps the best output.
 * Predictions come from the unfiltered bytes of both rows, never from filtered output.
 */
#include "codec/PngRowFilter.h"

#include <array>
#include <cassert>
#include <cstdlib>
#include <vector>

namespace codec {
namespace {

enum class FilterType : uint8_t { None = 0, Sub = 1, Up = 2, Average = 3, Paeth = 4 };  // the type byte's values

// Picks the neighbour closest to left + above - aboveLeft. For 10, 20 and 12 the estimate is 18,
// at distances 8, 2 and 6, so above wins. Ties go to left, then above; a PNG reader breaks them
// the same way, so the order must stay.
uint8_t paeth(int left, int above, int aboveLeft) {
    const int estimate = left + above - aboveLeft;
    const int toLeft = std::abs(estimate - left);
    const int toAbove = std::abs(estimate - above);
    const int toAboveLeft = std::abs(estimate - aboveLeft);
    if (toLeft <= toAbove && toLeft <= toAboveLeft) return static_cast<uint8_t>(left);
    return static_cast<uint8_t>(toAbove <= toAboveLeft ? above : aboveLeft);
}

void filterAs(FilterType type, std::span<const uint8_t> row, std::span<const uint8_t> prior, size_t bpp, uint8_t* out) {
    *out++ = static_cast<uint8_t>(type);
    for (size_t i = 0; i < row.size(); ++i) {
        // Stepping back bpp bytes reaches the same channel of the previous pixel; the first pixel
        // has none and uses zeros.
        const int left = i >= bpp ? row[i - bpp] : 0;
        const int aboveLeft = i >= bpp ? prior[i - bpp] : 0;
        int predicted = 0;
        switch (type) {
            case FilterType::None: break;
            case FilterType::Sub: predicted = left; break;
            case FilterType::Up: predicted = prior[i]; break;
            // Added as int, so the sum keeps its ninth bit: 200 and 100 predict 150.
            case FilterType::Average: predicted = (left + prior[i]) / 2; break;
            case FilterType::Paeth: predicted = paeth(left, prior[i], aboveLeft); break;
        }
        // Wraps modulo 256: 5 - 10 is stored as 251, and the reader's addition wraps back to 5.
        out[i] = static_cast<uint8_t>(row[i] - predicted);
    }
}

// The usual heuristic: filtered bytes read as signed, the smaller their magnitudes the better they deflate.
uint64_t magnitudes(const uint8_t* filtered, size_t length) {
    uint64_t sum = 0;
    // As a signed byte 251 is -5 and counts 5, so small differences either way score low.
    for (size_t i = 0; i < length; ++i) sum += static_cast<uint64_t>(std::abs(static_cast<int8_t>(filtered[i])));
    return sum;
}

void filterAdaptive(std::span<const uint8_t> row, std::span<const uint8_t> prior, size_t bpp, uint8_t* out) {
    // Reused from row to row, and one per thread so that bands filtered at the same time don't
    // share it.
    thread_local std::vector<uint8_t> trial;
    trial.resize(row.size() + 1);
    filterAs(FilterType::None, row, prior, bpp, out);
    uint64_t best = magnitudes(out + 1, row.size());
    for (const FilterType type : {FilterType::Sub, FilterType::Up, FilterType::Average, FilterType::Paeth}) {
        filterAs(type, row, prior, bpp, trial.data());
        const uint64_t sum = magnitudes(trial.data() + 1, row.size());
        // A tie keeps the earlier type, so the choice depends on the row's bytes alone.
        if (sum >= best) continue;
        best = sum;
        std::copy(trial.begin(), trial.end(), out);
    }
}

void filterUp(std::span<const uint8_t> row, std::span<const uint8_t> prior, uint8_t* out) {
    *out++ = static_cast<uint8_t>(FilterType::Up);
    for (size_t i = 0; i < row.size(); ++i) out[i] = static_cast<uint8_t>(row[i] - prior[i]);
}

}  // namespace

void filterPngRow(PngFilters filters, std::span<const uint8_t> row, std::span<const uint8_t> prior, int bytesPerPixel,
                  uint8_t* out) {
    assert(prior.size() == row.size() && "codec::filterPngRow(): the row above differs in length");
    const size_t bpp = static_cast<size_t>(bytesPerPixel);
    switch (filters) {
        case PngFilters::None: filterAs(FilterType::None, row, prior, bpp, out); return;
        case PngFilters::Up: filterUp(row, prior, out); return;
        case PngFilters::Adaptive: filterAdaptive(row, prior, bpp, out); return;
    }
}

}  // namespace codec
