#include "codec/PngRowFilter.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace codec {
namespace {

enum class FilterType : uint8_t { None = 0, Sub = 1, Up = 2, Average = 3, Paeth = 4 };  // the type byte's values

uint8_t paeth(int left, int above, int aboveLeft) {
    const int estimate = left + above - aboveLeft;
    const int toLeft = std::abs(estimate - left);
    const int toAbove = std::abs(estimate - above);
    const int toAboveLeft = std::abs(estimate - aboveLeft);
    if (toLeft <= toAbove && toLeft <= toAboveLeft) return static_cast<uint8_t>(left);
    return static_cast<uint8_t>(toAbove <= toAboveLeft ? above : aboveLeft);
}

// The filter is a template argument so that each one compiles to a loop of its own without a branch per
// byte: the adaptive choice runs all five on every row.
template <FilterType type>
void filterAs(std::span<const uint8_t> row, std::span<const uint8_t> prior, size_t bpp, uint8_t* out) {
    *out++ = static_cast<uint8_t>(type);
    const size_t n = row.size();
    const size_t head = std::min(bpp, n);
    for (size_t i = 0; i < head; ++i) {
        int predicted = 0;
        if constexpr (type == FilterType::Up || type == FilterType::Paeth) predicted = prior[i];
        if constexpr (type == FilterType::Average) predicted = prior[i] / 2;
        out[i] = static_cast<uint8_t>(row[i] - predicted);
    }
    for (size_t i = head; i < n; ++i) {
        int predicted = 0;
        if constexpr (type == FilterType::Sub) predicted = row[i - bpp];
        if constexpr (type == FilterType::Up) predicted = prior[i];
        if constexpr (type == FilterType::Average) predicted = (row[i - bpp] + prior[i]) / 2;
        if constexpr (type == FilterType::Paeth) predicted = paeth(row[i - bpp], prior[i], prior[i - bpp]);
        out[i] = static_cast<uint8_t>(row[i] - predicted);
    }
}

// The usual heuristic: filtered bytes read as signed, the smaller their magnitudes the better they deflate.
uint64_t magnitudes(const uint8_t* filtered, size_t length) {
    uint64_t sum = 0;
    for (size_t i = 0; i < length; ++i) sum += static_cast<uint64_t>(std::abs(static_cast<int8_t>(filtered[i])));
    return sum;
}

template <FilterType type>
void tryFilter(std::span<const uint8_t> row, std::span<const uint8_t> prior, size_t bpp, uint8_t*& best,
               uint8_t*& trial, uint64_t& bestSum) {
    filterAs<type>(row, prior, bpp, trial);
    const uint64_t sum = magnitudes(trial + 1, row.size());
    if (sum >= bestSum) return;
    bestSum = sum;
    std::swap(best, trial);
}

void filterAdaptive(std::span<const uint8_t> row, std::span<const uint8_t> prior, size_t bpp, uint8_t* out) {
    thread_local std::vector<uint8_t> scratch;
    scratch.resize(row.size() + 1);
    uint8_t* best = out;
    uint8_t* trial = scratch.data();
    filterAs<FilterType::None>(row, prior, bpp, best);
    uint64_t bestSum = magnitudes(best + 1, row.size());
    tryFilter<FilterType::Sub>(row, prior, bpp, best, trial, bestSum);
    tryFilter<FilterType::Up>(row, prior, bpp, best, trial, bestSum);
    tryFilter<FilterType::Average>(row, prior, bpp, best, trial, bestSum);
    tryFilter<FilterType::Paeth>(row, prior, bpp, best, trial, bestSum);
    if (best != out) std::memcpy(out, best, row.size() + 1);
}

}  // namespace

void filterPngRow(PngFilters filters, std::span<const uint8_t> row, std::span<const uint8_t> prior, int bytesPerPixel,
                  uint8_t* out) {
    assert(prior.size() == row.size() && "codec::filterPngRow(): the row above differs in length");
    const size_t bpp = static_cast<size_t>(bytesPerPixel);
    switch (filters) {
        case PngFilters::None: filterAs<FilterType::None>(row, prior, bpp, out); return;
        case PngFilters::Up: filterAs<FilterType::Up>(row, prior, bpp, out); return;
        case PngFilters::Adaptive: filterAdaptive(row, prior, bpp, out); return;
    }
}

}  // namespace codec
