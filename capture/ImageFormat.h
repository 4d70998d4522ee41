#pragma once
// The file formats of saved panoramas: the designer's `imageFormat` setting, the encoder and the file extension
// it stands for, and the encoding itself with the codec's default settings. PNG and JPEG files carry the
// photo-sphere metadata (ImageMetadata.h) so that 360-degree viewers show them as panoramas; BMP has none.
//
// A value outside the enumeration, as a scene may hold, is written as PNG under an empty extension, so the file's
// name ends in a bare dot.

#include "capture/ImageMetadata.h"
#include "codec/Image.h"
#include "codec/Result.h"

#include <filesystem>
#include <string>

namespace QuorToolKit {

enum class ImageFormat { PNG = 0, JPEG = 1, BMP = 2 };

enum class DrawingFormat { Png, Jpeg, Bmp };  // the codec's encoders

DrawingFormat FormatToDrawingFormat(ImageFormat format);  // the encoder of a format; PNG for any other value
std::string FormatToExtension(ImageFormat format);        // "png", "jpg", "bmp"; "" for any other value

// Encodes `bitmap`, a panorama of `layout`, with `encoder` and writes it to `filePath` atomically: a failure leaves
// no file there and is one error naming the path.
codec::Status WriteImageFile(const codec::Image& bitmap, PanoramaLayout layout, DrawingFormat encoder,
                             const std::filesystem::path& filePath);

}  // namespace QuorToolKit
