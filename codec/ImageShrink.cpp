/*
 * Shrinks a picture by averaging, for each new pixel, the block of source pixels it covers.
 * shrinkToFit() gets the new size from shrunkSide() and the block's rows and columns from
 * covered(). Pictures that already fit come back unchanged.
 */
#include "codec/ImageShrink.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace codec {
namespace {

// The source rows (or columns) [first, last) that new row i of n covers.
struct Span {
    int first;
    int last;
};

Span covered(int i, int n, int source) {
    // From 10 source rows to 3, the bounds are 0, 3, 6 and 10, so neighbouring spans meet without
    // gap or overlap. The product is taken in 64 bits so that it cannot overflow int.
    const auto at = [&](int k) { return static_cast<int>(static_cast<int64_t>(k) * source / n); };
    return {at(i), std::max(at(i) + 1, at(i + 1))};
}

int shrunkSide(int side, int longer, int maxSide) {
    // With a limit of 100, 3000 x 2 becomes 100 x 1: the short side would round down to 0 and is
    // held at 1.
    return std::max(1, static_cast<int>(static_cast<int64_t>(side) * maxSide / longer));
}

}  // namespace

Image shrinkToFit(Image image, int maxSide) {
    const int longer = std::max(image.width, image.height);
    if (image.empty() || longer <= maxSide || maxSide < 1) return image;
    Image shrunk(shrunkSide(image.width, longer, maxSide), shrunkSide(image.height, longer, maxSide));
    for (int y = 0; y < shrunk.height; ++y) {
        const Span rows = covered(y, shrunk.height, image.height);
        uint8_t* out = shrunk.row(y);
        for (int x = 0; x < shrunk.width; ++x, out += 4) {
            const Span columns = covered(x, shrunk.width, image.width);
            std::array<uint64_t, 4> sum{};
            for (int sy = rows.first; sy < rows.last; ++sy) {
                const uint8_t* in = image.row(sy) + static_cast<size_t>(columns.first) * 4;
                for (int sx = columns.first; sx < columns.last; ++sx, in += 4)
                    for (size_t c = 0; c < 4; ++c) sum[c] += in[c];
            }
            const auto count = static_cast<uint64_t>(rows.last - rows.first) * (columns.last - columns.first);
            // Adding half the count rounds to nearest: a sum of 7 over 2 pixels gives (7 + 1) / 2
            // = 4.
            for (size_t c = 0; c < 4; ++c) out[c] = static_cast<uint8_t>((sum[c] + count / 2) / count);
        }
    }
    return shrunk;
}

}  // namespace codec
