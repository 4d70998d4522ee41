#include "codec/PngEncoder.h"

#include "codec/AtomicFile.h"
#include "codec/PngRowFilter.h"
#include "codec/ZlibPieces.h"
#include "util/ThreadPool.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace codec {
namespace {

constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kRgb = 2;
constexpr uint8_t kRgba = 6;

struct Layout {
    int width = 0;
    int height = 0;
    bool withAlpha = false;
    int bytesPerPixel() const { return withAlpha ? 4 : 3; }
    size_t rowBytes() const { return static_cast<size_t>(width) * static_cast<size_t>(bytesPerPixel()); }
};

struct Band {
    int firstRow = 0;
    int endRow = 0;
};

// One band's piece of the stream, with the CRC-32 of its deflated bytes for the IDAT chunk that carries it.
struct EncodedBand {
    std::optional<DeflatedPiece> piece;
    uint32_t crc = 0;
    std::optional<FileError> error;
};

bool isOpaque(const Image& image, int firstRow, int endRow) {
    for (int y = firstRow; y < endRow; ++y) {
        const uint8_t* bgra = image.row(y);
        uint8_t alpha = 255;
        for (int x = 0; x < image.width; ++x) alpha &= bgra[x * 4 + 3];
        if (alpha != 255) return false;
    }
    return true;
}

bool isOpaque(const Image& image, util::ThreadPool& pool) {
    const int rows = pngBandRows(image.width, true);
    std::atomic<bool> opaque{true};
    pool.forEach(static_cast<size_t>((image.height + rows - 1) / rows), [&](size_t band) {
        const int first = static_cast<int>(band) * rows;
        if (opaque.load(std::memory_order_relaxed) && !isOpaque(image, first, std::min(first + rows, image.height)))
            opaque.store(false, std::memory_order_relaxed);
    });
    return opaque.load();
}

void toPngRow(const uint8_t* bgra, int width, bool withAlpha, uint8_t* out) {
    for (int x = 0; x < width; ++x, bgra += 4) {
        *out++ = bgra[2];
        *out++ = bgra[1];
        *out++ = bgra[0];
        if (withAlpha) *out++ = bgra[3];
    }
}

// At the fast levels, trying all five filters on every row costs more time than deflate itself, while on
// captures the Up filter alone lands within a few percent of the adaptive choice (or beats it, on noisy
// renders). Level 0 only stores, so filtering would be wasted.
PngFilters filtersFor(int level) {
    if (level == 0) return PngFilters::None;
    return level <= 3 ? PngFilters::Up : PngFilters::Adaptive;
}

// The rows before a band whose filtered bytes fill the deflate window, so that the band's piece can refer
// back into them as the reader will have them.
int primingRows(const Layout& layout, Band band) {
    const size_t filteredRow = layout.rowBytes() + 1;
    const auto rows = static_cast<int>((kDeflateWindow + filteredRow - 1) / filteredRow);
    return std::min(rows, band.firstRow);
}

// The band's rows converted, filtered against the row above (the previous band's last, for all but the
// first band) and deflated as one piece of the stream. The rows just before the band are filtered again
// here, exactly as their own band filters them, to prime the window.
EncodedBand encodeBand(const Image& image, const Layout& layout, Band band, bool last, int level,
                       const std::string& subject) {
    const size_t rowBytes = layout.rowBytes();
    const int firstFiltered = band.firstRow - primingRows(layout, band);
    std::vector<uint8_t> prior(rowBytes, 0);
    std::vector<uint8_t> row(rowBytes);
    std::vector<uint8_t> filtered(static_cast<size_t>(band.endRow - firstFiltered) * (rowBytes + 1));
    if (firstFiltered > 0) toPngRow(image.row(firstFiltered - 1), layout.width, layout.withAlpha, prior.data());
    uint8_t* out = filtered.data();
    for (int y = firstFiltered; y < band.endRow; ++y, out += rowBytes + 1) {
        toPngRow(image.row(y), layout.width, layout.withAlpha, row.data());
        filterPngRow(filtersFor(level), row, prior, layout.bytesPerPixel(), out);
        row.swap(prior);
    }
    const size_t primed = static_cast<size_t>(band.firstRow - firstFiltered) * (rowBytes + 1);
    const std::span<const uint8_t> all(filtered);
    const std::span<const uint8_t> before =
        all.subspan(primed - std::min(primed, kDeflateWindow), std::min(primed, kDeflateWindow));
    Result<DeflatedPiece> piece = deflatePiece(all.subspan(primed), before, level, level > 0, last, subject);
    if (!piece) return {std::nullopt, 0, piece.error()};
    const std::vector<uint8_t>& bytes = piece.value().bytes;
    const auto crc = static_cast<uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
    return {std::move(piece).value(), crc, std::nullopt};
}

void appendBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void appendChunk(std::vector<uint8_t>& out, std::string_view type, std::string_view data) {
    appendBigEndian(out, static_cast<uint32_t>(data.size()));
    const size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    appendBigEndian(out, static_cast<uint32_t>(crc32(0, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt))));
}

std::string headerData(const Layout& layout) {
    std::vector<uint8_t> data;
    appendBigEndian(data, static_cast<uint32_t>(layout.width));
    appendBigEndian(data, static_cast<uint32_t>(layout.height));
    // 8 bits per sample, the colour type, deflate, adaptive filtering, no interlace.
    data.insert(data.end(), {8, layout.withAlpha ? kRgba : kRgb, 0, 0, 0});
    return {data.begin(), data.end()};
}

// The XMP packet as an uncompressed iTXt chunk: keyword, its zero, compression flag and method 0, an empty
// language tag and translated keyword (each ended by a zero), the text.
std::string xmpData(const std::string& xmp) {
    static constexpr char kKeyword[] = "XML:com.adobe.xmp";
    return std::string(kKeyword) + std::string(5, '\0') + xmp;
}

// One IDAT chunk per band, in order: the first carries the zlib header before its piece, the last the
// combined Adler-32 after it. The chunk's CRC joins the type's, the piece's (worked out with the piece)
// and those of the bytes around it.
void appendImageData(std::vector<uint8_t>& out, std::span<const DeflatedPiece> pieces, std::span<const uint32_t> crcs,
                     int level) {
    const std::array<uint8_t, 2> header = zlibHeader(level);
    const std::array<uint8_t, 4> trailer = zlibTrailer(pieces);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const std::vector<uint8_t>& bytes = pieces[i].bytes;
        const bool first = i == 0;
        const bool last = i + 1 == pieces.size();
        const size_t length = bytes.size() + (first ? header.size() : 0) + (last ? trailer.size() : 0);
        appendBigEndian(out, static_cast<uint32_t>(length));
        const size_t start = out.size();
        out.insert(out.end(), {'I', 'D', 'A', 'T'});
        if (first) out.insert(out.end(), header.begin(), header.end());
        uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
        crc = crc32_combine(crc, crcs[i], static_cast<z_off_t>(bytes.size()));
        out.insert(out.end(), bytes.begin(), bytes.end());
        if (last) {
            out.insert(out.end(), trailer.begin(), trailer.end());
            crc = crc32(crc, trailer.data(), static_cast<uInt>(trailer.size()));
        }
        appendBigEndian(out, static_cast<uint32_t>(crc));
    }
}

Result<std::vector<uint8_t>> encode(const Image& image, const PngOptions& options, const std::string& subject) {
    if (auto problem = image.layoutProblem()) return FileError{subject, *problem};
    const int level = options.compressionLevel;
    if (level < 0 || level > 9)
        return FileError{subject, "PNG compression level " + std::to_string(level) + " is outside 0 to 9"};
    util::ThreadPool& pool = util::ThreadPool::shared();
    const Layout layout{image.width, image.height, !isOpaque(image, pool)};
    const int rows = pngBandRows(layout.width, layout.withAlpha);
    const size_t bandCount = static_cast<size_t>((layout.height + rows - 1) / rows);
    std::vector<EncodedBand> bands(bandCount);
    pool.forEach(bandCount, [&](size_t i) {
        const Band band{static_cast<int>(i) * rows, std::min(static_cast<int>(i + 1) * rows, layout.height)};
        try {
            bands[i] = encodeBand(image, layout, band, i + 1 == bandCount, level, subject);
        } catch (const std::bad_alloc&) {
            bands[i].error = FileError{subject, "out of memory"};
        }
    });
    std::vector<DeflatedPiece> pieces;
    std::vector<uint32_t> crcs;
    size_t size = sizeof kSignature + 64 + options.xmp.size();
    for (EncodedBand& band : bands) {
        if (band.error) return *band.error;
        size += band.piece->bytes.size() + 12;
        pieces.push_back(std::move(*band.piece));
        crcs.push_back(band.crc);
    }
    std::vector<uint8_t> out;
    out.reserve(size);
    out.insert(out.end(), std::begin(kSignature), std::end(kSignature));
    appendChunk(out, "IHDR", headerData(layout));
    if (!options.xmp.empty()) appendChunk(out, "iTXt", xmpData(options.xmp));
    appendImageData(out, pieces, crcs, level);
    appendChunk(out, "IEND", {});
    return out;
}

}  // namespace

int pngBandRows(int width, bool withAlpha) {
    const size_t rowBytes = static_cast<size_t>(std::max(width, 1)) * (withAlpha ? 4 : 3) + 1;
    return static_cast<int>(std::max<size_t>(1, kPngBandBytes / rowBytes));
}

Result<std::vector<uint8_t>> encodePng(const Image& image, const PngOptions& options) {
    return encode(image, options, "PNG encoding");
}

Status writePng(const Image& image, const std::filesystem::path& path, const PngOptions& options) {
    const Result<std::vector<uint8_t>> bytes = encode(image, options, path.string());
    if (!bytes) return bytes.error();
    return AtomicFile::writeAll(path, bytes.value());
}

}  // namespace codec
