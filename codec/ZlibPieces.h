#pragma once
// One zlib stream deflated in independent pieces, so that the pieces can be deflated at the same time: each
// piece is raw deflate of its own bytes, ended by a full flush (the last by the end of the stream), and the
// stream's Adler-32 is combined from the pieces' own. A piece may refer back into the uncompressed bytes
// just before it, which a reader holds in its window anyway: given them, the deflater finds matches there
// as if the stream had never been cut. A reader sees one ordinary zlib stream: the header,
// the pieces one after another, the combined checksum.

#include "codec/Result.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace codec {

struct DeflatedPiece {
    std::vector<uint8_t> bytes;  // raw deflate data, ending on a byte boundary
    uint32_t adler = 1;          // Adler-32 of the piece's uncompressed bytes
    size_t inputSize = 0;        // the piece's uncompressed length
};

std::array<uint8_t, 2> zlibHeader(int level);        // the stream's first two bytes for a zlib level 0 to 9
inline constexpr size_t kDeflateWindow = 32 * 1024;  // the most a piece can refer back to

// `input` deflated on its own, free to refer back into `before` (the stream's last bytes ahead of the
// piece, at most kDeflateWindow of them; empty: none); `filtered` picks zlib's strategy for filtered image
// rows; errors name `subject`.
Result<DeflatedPiece> deflatePiece(std::span<const uint8_t> input, std::span<const uint8_t> before, int level,
                                   bool filtered, bool last, const std::string& subject);
std::array<uint8_t, 4> zlibTrailer(std::span<const DeflatedPiece> pieces);  // the combined Adler-32, big-endian

}  // namespace codec
