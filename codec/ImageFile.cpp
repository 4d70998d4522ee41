/*
 * Chooses a codec for a picture: by the file name's extension when writing, by the leading bytes
 * when reading. readImage() loads the whole file and hands it to decodeImage(), which also serves
 * bytes already in memory. BMP is written but not recognised on reading.
 */
#include "codec/ImageFile.h"

#include "codec/BmpEncoder.h"
#include "codec/FileBytes.h"
#include "codec/JpegDecoder.h"
#include "codec/JpegEncoder.h"
#include "codec/PngDecoder.h"
#include "codec/PngEncoder.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace codec {
namespace {

std::string lowerExtension(const std::filesystem::path& path) {
    // A name such as ".png" counts as having no extension, since its one dot comes first.
    std::string extension = path.extension().string();
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char above 0x7F can be.
    std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return std::tolower(c); });
    return extension;
}

bool startsWith(std::span<const uint8_t> bytes, std::span<const uint8_t> signature) {
    // The length is tested first because first() must not ask for more bytes than the span has;
    // input shorter than the signature simply does not match.
    return bytes.size() >= signature.size() && std::ranges::equal(bytes.first(signature.size()), signature);
}

constexpr std::array<uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::array<uint8_t, 3> kJpegSignature{0xff, 0xd8, 0xff};

}  // namespace

Status checkImageName(const std::filesystem::path& path) {
    const std::string extension = lowerExtension(path);
    if (extension == ".png" || extension == ".jpg" || extension == ".jpeg" || extension == ".bmp") return {};
    const std::string named = extension.empty() ? "no extension" : "unsupported extension '" + extension + "'";
    return FileError{path.string(), named + " (use .png, .jpg, .jpeg or .bmp)"};
}

Status writeImage(const Image& image, const std::filesystem::path& path) {
    const std::string extension = lowerExtension(path);
    if (extension == ".png") return writePng(image, path);
    if (extension == ".jpg" || extension == ".jpeg") return writeJpeg(image, path);
    if (extension == ".bmp") return writeBmp(image, path);
    // Reached when no branch matched, so this returns the failure. The two extension lists must
    // agree: one accepted there but without a branch here would report success with nothing
    // written.
    return checkImageName(path);
}

Result<Image> decodeImage(std::span<const uint8_t> bytes, const std::string& source) {
    if (startsWith(bytes, kPngSignature)) return decodePng(bytes, source);
    if (startsWith(bytes, kJpegSignature)) return decodeJpeg(bytes, source);
    return FileError{source, "neither a PNG nor a JPEG file"};
}

Result<Image> readImage(const std::filesystem::path& path) {
    const Result<std::vector<uint8_t>> bytes = readFileBytes(path, kMaxImageFileBytes);
    if (!bytes) return bytes.error();
    return decodeImage(bytes.value(), path.string());
}

}  // namespace codec
