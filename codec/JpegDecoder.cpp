/*
 * Decodes a JPEG from memory into an Image through libjpeg. The work is split into readHeader and
 * decompress so that decodeJpeg can check the declared size before it allocates the pixels. A
 * libjpeg error jumps back to the setjmp of the step that is running, which returns false.
 * DecompressSession keeps the error trap and libjpeg's state across both steps and frees that
 * state on every way out.
 */
#include "codec/JpegDecoder.h"

#include "codec/FileBytes.h"
#include "codec/ImageLimits.h"
#include "codec/JpegErrorTrap.h"

namespace codec {
namespace {

// Leaving these two functions by longjmp is safe: all their locals are trivially destructible.

bool readHeader(jpeg_decompress_struct* info, const uint8_t* data, size_t size) {
    // Set before the first libjpeg call, since creating the decompressor can already fail. The
    // cast needs info->err to point at the start of a JpegErrorTrap.
    if (setjmp(reinterpret_cast<JpegErrorTrap*>(info->err)->jump) != 0) return false;
    jpeg_create_decompress(info);
    jpeg_mem_src(info, data, static_cast<unsigned long>(size));
    jpeg_read_header(info, TRUE);
    // Must come after the header is read, which chooses a default output format, and before
    // decompression starts. BGRA matches Image, so rows need no conversion afterwards.
    info->out_color_space = JCS_EXT_BGRA;
    return true;
}

bool decompress(jpeg_decompress_struct* info, Image* image) {
    // Set again because the jump target from readHeader became invalid when that function
    // returned.
    if (setjmp(reinterpret_cast<JpegErrorTrap*>(info->err)->jump) != 0) return false;
    jpeg_start_decompress(info);
    while (info->output_scanline < info->output_height) {
        // libjpeg advances output_scanline itself, and each row is decoded straight into the
        // image.
        JSAMPROW row = image->row(static_cast<int>(info->output_scanline));
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    return true;
}

struct DecompressSession {
    JpegErrorTrap trap;
    // Zeroed so that the destructor finds nothing to free if creation failed early.
    jpeg_decompress_struct info{};

    DecompressSession() { info.err = trap.install(); }
    DecompressSession(const DecompressSession&) = delete;
    DecompressSession& operator=(const DecompressSession&) = delete;
    ~DecompressSession() { jpeg_destroy_decompress(&info); }
};

}  // namespace

Result<Image> decodeJpeg(std::span<const uint8_t> bytes, const std::string& source) {
    DecompressSession session;
    const auto invalid = [&] {
        return FileError{source, "not a valid JPEG file: " + std::string(session.trap.message)};
    };
    if (!readHeader(&session.info, bytes.data(), bytes.size())) return invalid();
    const Status size = checkDecodedSize(session.info.image_width, session.info.image_height, source);
    if (!size) return size.error();
    // The size check has limited both sides to 16384, so the casts to int lose nothing.
    Image image(static_cast<int>(session.info.image_width), static_cast<int>(session.info.image_height));
    if (!decompress(&session.info, &image)) return invalid();
    return image;
}

Result<Image> readJpeg(const std::filesystem::path& path) {
    const Result<std::vector<uint8_t>> bytes = readFileBytes(path, kMaxImageFileBytes);
    if (!bytes) return bytes.error();
    return decodeJpeg(bytes.value(), path.string());
}

}  // namespace codec
