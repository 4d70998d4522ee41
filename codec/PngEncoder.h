#pragma once
// PNG writing with every core: the rows are cut into bands of about kPngBandBytes, and each band is filtered
// and deflated on its own over the shared thread pool (util/ThreadPool.h) into one piece of the image's zlib
// stream (ZlibPieces.h), carried by an IDAT chunk of its own. Each band's piece refers back into the filtered
// rows just before it, which it filters again for the purpose, so that cutting the stream costs almost nothing
// in size. The bytes depend on the image and the options alone, not on the number of cores.
//
// An image whose pixels are all opaque is stored as 8-bit RGB, any other as 8-bit RGBA: alpha round-trips
// exactly, and opaque captures such as panoramas deflate a quarter less data. An XMP packet, when given, is
// stored as the uncompressed iTXt chunk "XML:com.adobe.xmp" before the image data, where readers of XMP look
// for it.

#include "codec/Image.h"
#include "codec/Result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace codec {

inline constexpr int kDefaultPngLevel = 5;  // what PngOptions writes with unless told otherwise

struct PngOptions {
    // zlib level: 0 stores, 9 is smallest. 4 and above choose each row's filter: the default lands within a
    // few percent of libpng's size, faster than libpng on one core; 1 to 3 filter every row Up and are
    // several times faster, at a quarter to a half larger files (bench/png_bench.cpp).
    int compressionLevel = kDefaultPngLevel;
    std::string xmp{};  // an XMP packet (UTF-8) to store with the pixels; empty: none
};

// A fast level for pictures written by the thousand, such as a study's route plot of every visit: about a
// third of the default's time, in files about a fifth larger.
inline constexpr int kFastPngLevel = 2;

inline constexpr size_t kPngBandBytes = 256 * 1024;  // filtered bytes per band: pieces enough for every core

int pngBandRows(int width, bool withAlpha);  // the rows of a band (the last band may have fewer), at least 1
Result<std::vector<uint8_t>> encodePng(const Image& image, const PngOptions& options = {});  // the PNG file's bytes
Status writePng(const Image& image, const std::filesystem::path& path, const PngOptions& options = {});  // atomic

}  // namespace codec
