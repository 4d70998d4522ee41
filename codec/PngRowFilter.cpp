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

template <FilterType Type>
int predictionAt(std::span<const uint8_t> row, std::span<const uint8_t> prior, size_t bpp, size_t i) {
    const int left = i >= bpp ? row[i - bpp] : 0;
    if constexpr (Type == FilterType::Sub) return left;
    if constexpr (Type == FilterType::Up) return prior[i];
    if constexpr (Type == FilterType::Average) return (left + prior[i]) / 2;
    if constexpr (Type == FilterType::Paeth) return paeth(left, prior[i], i >= bpp ? prior[i - bpp] : 0);
    return 0;
}

constexpr size_t kChunk = 256;  // bytes filtered between looks at the sum so far

// Writes the type byte and the filtered row to `out` and returns the sum of the filtered bytes' magnitudes
// (read as signed: the smaller, the better they deflate, as the usual heuristic has it), or stops early with
// a sum of at least `enough` once the row can no longer beat it. The filter is a template argument so that
// each compiles to a loop of its own: the adaptive choice runs all five on every row.
template <FilterType Type>
uint64_t filterAs(std::span<const uint8_t> row, std::span<const uint8_t> prior, size_t bpp, uint8_t* out,
                  uint64_t enough = UINT64_MAX) {
    *out++ = static_cast<uint8_t>(Type);
    const size_t n = row.size();
    const size_t head = std::min(bpp, n);
    uint64_t sum = 0;
    for (size_t i = 0; i < head; ++i) {
        out[i] = static_cast<uint8_t>(row[i] - predictionAt<Type>(row, prior, bpp, i));
        sum += static_cast<uint64_t>(std::abs(static_cast<int8_t>(out[i])));
    }
    for (size_t at = head; at < n && sum < enough; at += kChunk) {
        const size_t end = std::min(n, at + kChunk);
        unsigned chunkSum = 0;
        for (size_t i = at; i < end; ++i) {
            int predicted = 0;
            if constexpr (Type == FilterType::Sub) predicted = row[i - bpp];
            if constexpr (Type == FilterType::Up) predicted = prior[i];
            if constexpr (Type == FilterType::Average) predicted = (row[i - bpp] + prior[i]) / 2;
            if constexpr (Type == FilterType::Paeth) predicted = paeth(row[i - bpp], prior[i], prior[i - bpp]);
            out[i] = static_cast<uint8_t>(row[i] - predicted);
            chunkSum += static_cast<unsigned>(std::abs(static_cast<int8_t>(out[i])));
        }
        sum += chunkSum;
    }
    return sum;
}

template <FilterType Type>
void tryFilter(std::span<const uint8_t> row, std::span<const uint8_t> prior, size_t bpp, uint8_t*& best,
               uint8_t*& trial, uint64_t& bestSum) {
    const uint64_t sum = filterAs<Type>(row, prior, bpp, trial, bestSum);
    if (sum >= bestSum) return;
    bestSum = sum;
    std::swap(best, trial);
}

// Up first: on renders it wins most rows, and a good sum early lets the others stop early.
void filterAdaptive(std::span<const uint8_t> row, std::span<const uint8_t> prior, size_t bpp, uint8_t* out) {
    thread_local std::vector<uint8_t> scratch;
    scratch.resize(row.size() + 1);
    uint8_t* best = out;
    uint8_t* trial = scratch.data();
    uint64_t bestSum = filterAs<FilterType::Up>(row, prior, bpp, best);
    tryFilter<FilterType::None>(row, prior, bpp, best, trial, bestSum);
    tryFilter<FilterType::Sub>(row, prior, bpp, best, trial, bestSum);
    tryFilter<FilterType::Average>(row, prior, bpp, best, trial, bestSum);
    tryFilter<FilterType::Paeth>(row, prior, bpp, best, trial, bestSum);
    if (best != out) std::memcpy(out, best, row.size() + 1);
}

// The fast levels' filter alone, with no sum to keep.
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
        case PngFilters::None:
            *out = static_cast<uint8_t>(FilterType::None);
            std::copy(row.begin(), row.end(), out + 1);
            return;
        case PngFilters::Up: filterUp(row, prior, out); return;
        case PngFilters::Adaptive: filterAdaptive(row, prior, bpp, out); return;
    }
}

}  // namespace codec
