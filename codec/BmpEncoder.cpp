/*
 * Builds a BMP file in memory as one byte vector, 122 header bytes followed by the pixel rows, and
 * can put the result on disk. Both public functions go through encode, which checks the image's
 * layout and the 32-bit size limit before it allocates the output; they differ in the subject that
 * names a failure. The file's bytes are complete before writeBmp hands them to AtomicFile, so an
 * encoding failure never touches the target path.
 */
#include "codec/BmpEncoder.h"

#include "codec/AtomicFile.h"

#include <limits>
#include <string>

namespace codec {
namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 108;  // BITMAPV4HEADER
constexpr uint32_t kPixelOffset = kFileHeaderSize + kInfoHeaderSize;
constexpr uint32_t kBitFields = 3;                // BI_BITFIELDS: the masks below say where each channel is
constexpr uint32_t kSrgbColorSpace = 0x73524742;  // 'sRGB'
constexpr int32_t kPixelsPerMetre = 2835;         // 72 dpi

void put16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// The low byte goes first whatever the host's byte order: 2835, which is 0x00000b13, is stored as
// 13 0b 00 00.
void put32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// Needs an empty vector, because the last step sets the total length rather than adding to it. The
// caller must also have checked that pixelBytes plus the headers fits in 32 bits.
void putHeaders(std::vector<uint8_t>& out, const Image& image, uint32_t pixelBytes) {
    out.push_back('B');
    out.push_back('M');
    put32(out, kPixelOffset + pixelBytes);
    put32(out, 0);  // two reserved 16-bit fields
    put32(out, kPixelOffset);
    put32(out, kInfoHeaderSize);
    put32(out, static_cast<uint32_t>(image.width));
    put32(out, static_cast<uint32_t>(image.height));  // positive: bottom row first
    put16(out, 1);                                    // planes
    put16(out, 32);                                   // bits per pixel
    put32(out, kBitFields);
    put32(out, pixelBytes);
    put32(out, static_cast<uint32_t>(kPixelsPerMetre));
    put32(out, static_cast<uint32_t>(kPixelsPerMetre));
    put32(out, 0);                                                                                // palette colours
    put32(out, 0);                                                                                // important colours
    for (uint32_t mask : {0x00ff0000u, 0x0000ff00u, 0x000000ffu, 0xff000000u}) put32(out, mask);  // R, G, B, A
    put32(out, kSrgbColorSpace);
    // The fields above come to 74 bytes, so this appends 48 zero bytes to reach the pixel offset
    // of 122.
    out.resize(kPixelOffset);  // the end points and gamma stay zero: sRGB defines them
}

Result<std::vector<uint8_t>> encode(const Image& image, const std::string& subject) {
    if (auto problem = image.layoutProblem()) return FileError{subject, *problem};
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    const size_t pixelBytes = rowBytes * static_cast<size_t>(image.height);
    // Subtracting on the right keeps the comparison from wrapping. A 32768x32768 image needs
    // 4294967296 bytes of pixels, more than the 4294967173 that fit beside the headers, and is
    // refused.
    if (pixelBytes > std::numeric_limits<uint32_t>::max() - kPixelOffset)
        return FileError{subject, "a " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                                      " image is too large for BMP, whose files stop at 4 GiB"};
    std::vector<uint8_t> out;
    out.reserve(kPixelOffset + pixelBytes);
    putHeaders(out, image, static_cast<uint32_t>(pixelBytes));
    // Copies rowBytes, not stride, so padding between the image's rows stays out of the file. The
    // index must be signed for the countdown to end after row 0.
    for (int y = image.height - 1; y >= 0; --y) out.insert(out.end(), image.row(y), image.row(y) + rowBytes);
    return out;
}

}  // namespace

Result<std::vector<uint8_t>> encodeBmp(const Image& image) { return encode(image, "BMP encoding"); }

Status writeBmp(const Image& image, const std::filesystem::path& path) {
    const Result<std::vector<uint8_t>> bytes = encode(image, path.string());
    if (!bytes) return bytes.error();
    return AtomicFile::writeAll(path, bytes.value());
}

}  // namespace codec
