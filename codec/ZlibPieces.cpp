#include "codec/ZlibPieces.h"

#include <zlib.h>

#include <cassert>
#include <limits>
#include <vector>

namespace codec {
namespace {

constexpr int kWindowBits = 15;      // 32 KiB, as every zlib reader accepts
constexpr int kMemLevel = 8;         // zlib's default
constexpr size_t kFlushMargin = 16;  // the bound covers finishing; a full flush adds a few bytes more

struct DeflateStream {
    z_stream z{};
    bool open = false;
    ~DeflateStream() {
        if (open) deflateEnd(&z);
    }
};

FileError zlibError(const std::string& subject, const z_stream& z, int result) {
    return {subject, std::string("zlib: ") + (z.msg ? z.msg : zError(result))};
}

}  // namespace

std::array<uint8_t, 2> zlibHeader(int level) {
    assert(level >= 0 && level <= 9 && "codec::zlibHeader(): the level is outside 0 to 9");
    // Deflate with a 32 KiB window, and the level hint zlib itself writes: fastest, fast, default, smallest.
    constexpr uint8_t cmf = 0x78;
    const int hint = level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
    int flg = hint << 6;
    flg += 31 - (cmf * 256 + flg) % 31;
    return {cmf, static_cast<uint8_t>(flg)};
}

Result<DeflatedPiece> deflatePiece(std::span<const uint8_t> input, std::span<const uint8_t> before, int level,
                                   bool filtered, bool last, const std::string& subject) {
    DeflateStream stream;
    const int strategy = filtered ? Z_FILTERED : Z_DEFAULT_STRATEGY;
    if (const int result = deflateInit2(&stream.z, level, Z_DEFLATED, -kWindowBits, kMemLevel, strategy);
        result != Z_OK)
        return zlibError(subject, stream.z, result);
    stream.open = true;
    assert(before.size() <= kDeflateWindow && "codec::deflatePiece(): more bytes before the piece than the window");
    if (!before.empty() && level > 0) {
        if (const int result = deflateSetDictionary(&stream.z, before.data(), static_cast<uInt>(before.size()));
            result != Z_OK)
            return zlibError(subject, stream.z, result);
    }
    assert(input.size() <= std::numeric_limits<uInt>::max() && "codec::deflatePiece(): the piece is too long");
    DeflatedPiece piece;
    piece.inputSize = input.size();
    piece.adler = static_cast<uint32_t>(adler32(1, input.data(), static_cast<uInt>(input.size())));
    // Deflated into a scratch buffer as large as zlib's bound, then copied out at its size, so that the
    // many pieces of a large image hold only what they need.
    thread_local std::vector<uint8_t> scratch;
    scratch.resize(deflateBound(&stream.z, static_cast<uLong>(input.size())) + kFlushMargin);
    stream.z.next_in = const_cast<Bytef*>(input.data());
    stream.z.avail_in = static_cast<uInt>(input.size());
    // A full flush ends the piece on a byte boundary with an empty stored block, and the next piece needs
    // nothing this one saw.
    const int flush = last ? Z_FINISH : Z_FULL_FLUSH;
    for (;;) {
        stream.z.next_out = scratch.data() + stream.z.total_out;
        stream.z.avail_out = static_cast<uInt>(scratch.size() - stream.z.total_out);
        const int result = deflate(&stream.z, flush);
        if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
            return zlibError(subject, stream.z, result);
        const bool done = last ? result == Z_STREAM_END : stream.z.avail_in == 0 && stream.z.avail_out > 0;
        if (done) break;
        scratch.resize(scratch.size() * 2);
    }
    piece.bytes.assign(scratch.begin(), scratch.begin() + static_cast<ptrdiff_t>(stream.z.total_out));
    return piece;
}

std::array<uint8_t, 4> zlibTrailer(std::span<const DeflatedPiece> pieces) {
    uLong adler = adler32(0, nullptr, 0);
    for (const DeflatedPiece& piece : pieces)
        adler = adler32_combine(adler, piece.adler, static_cast<z_off_t>(piece.inputSize));
    return {static_cast<uint8_t>(adler >> 24), static_cast<uint8_t>(adler >> 16), static_cast<uint8_t>(adler >> 8),
            static_cast<uint8_t>(adler)};
}

}  // namespace codec
