#pragma once
// PNG's per-row filters: each row goes out as a filter type byte and the row's bytes predicted from the pixel
// to its left, the one above, or both, so that deflate sees smaller numbers.

#include <cstdint>
#include <span>

namespace codec {

enum class PngFilters {
    None,      // the bytes as they are (stored images: filtering would be wasted)
    Up,        // every row predicted from the one above
    Adaptive,  // per row, the filter whose output has the smallest sum of magnitudes
};

// Writes 1 + row.size() bytes to `out`; `prior` is the row above (zeros above the first), as long as `row`.
void filterPngRow(PngFilters filters, std::span<const uint8_t> row, std::span<const uint8_t> prior, int bytesPerPixel,
                  uint8_t* out);

}  // namespace codec
