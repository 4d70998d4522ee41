#pragma once
// Pictures by file name. Writing picks the format from the extension (.png, .jpg or .jpeg, .bmp, in any case)
// with that format's default options; reading recognises PNG and JPEG by their content, whatever the name.
//
// Overview of the codec layer, which knows nothing of the engine above it:
// - Image holds the pixels: 8-bit BGRA, top row first, with a row stride.
// - PngEncoder, JpegEncoder and BmpEncoder turn an Image into a file's bytes, or write it atomically to a file;
//   PngDecoder and JpegDecoder read one back, within ImageLimits; this header chooses among them by name.
// - Files: FileBytes reads a whole file; AtomicFile writes one whole under a temporary name and renames it onto
//   its target, so that a failure never leaves a half-written file; AppendFile adds records to a file as they
//   happen, never truncating it; FileDescriptor owns the descriptor under each.
// - Failures are values, never exceptions: an operation that can fail returns a Result<T> or a Status (Result.h),
//   whose FileError names the file, or the data in memory, at fault and why, as one line "subject: reason".

#include "codec/Image.h"
#include "codec/Result.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace codec {

Status writeImage(const Image& image, const std::filesystem::path& path);  // by extension, atomic
Status checkImageName(const std::filesystem::path& path);    // writeImage's failure for an extension it cannot write
Result<Image> readImage(const std::filesystem::path& path);  // a PNG or JPEG file
// The picture that PNG or JPEG bytes hold, told by their content; `source` names them in errors.
Result<Image> decodeImage(std::span<const uint8_t> bytes, const std::string& source);

}  // namespace codec
