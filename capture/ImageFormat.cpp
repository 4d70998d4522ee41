/*
 * Maps the designer's format to an encoder and an extension, and hands the bitmap to that encoder.
 * The two mappings are separate switches, so a new format needs a case in both.
 */
#include "capture/ImageFormat.h"

#include "codec/BmpEncoder.h"
#include "codec/JpegEncoder.h"
#include "codec/PngEncoder.h"

namespace QuorToolKit {

DrawingFormat FormatToDrawingFormat(ImageFormat format) {
    switch (format) {
        case ImageFormat::JPEG: return DrawingFormat::Jpeg;
        case ImageFormat::BMP: return DrawingFormat::Bmp;
        default: return DrawingFormat::Png;
    }
}

std::string FormatToExtension(ImageFormat format) {
    switch (format) {
        case ImageFormat::PNG: return "png";
        case ImageFormat::JPEG: return "jpg";
        case ImageFormat::BMP: return "bmp";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

codec::Status WriteImageFile(const codec::Image& bitmap, PanoramaLayout layout, DrawingFormat encoder,
                             const std::filesystem::path& filePath) {
    switch (encoder) {
        case DrawingFormat::Jpeg: return codec::writeJpeg(bitmap, filePath, {.xmp = PhotoSphereXmp(bitmap, layout)});
        case DrawingFormat::Bmp: return codec::writeBmp(bitmap, filePath);
        case DrawingFormat::Png: break;
    }
    // Stands after the switch so that an encoder value outside the enumeration is written as PNG
    // too.
    return codec::writePng(bitmap, filePath, {.xmp = PhotoSphereXmp(bitmap, layout)});
}

}  // namespace QuorToolKit
