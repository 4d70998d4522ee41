/*
 * Compresses an Image to a JPEG in memory, with an optional XMP packet, and can write the result
 * to disk. encode checks the input, then compress drives libjpeg, which asks for output room
 * through three callbacks that grow a vector owned by encode. A libjpeg error, or a failed
 * allocation in a callback, jumps back to the setjmp in compress. The vector and the session live
 * one level up in encode, outside the frames the jump discards, so their destructors still run.
 */
#include "codec/JpegEncoder.h"

#include "codec/AtomicFile.h"
#include "codec/JpegErrorTrap.h"

#include <jerror.h>

#include <string>
#include <string_view>

namespace codec {
namespace {

// The explicit length of 29 keeps the closing zero byte, which belongs to the header and which a
// plain literal conversion would drop.
constexpr std::string_view kXmpNamespace{"http://ns.adobe.com/xap/1.0/\0", 29};  // the APP1 segment's header
constexpr size_t kMaxSegmentData = 65533;  // a marker segment's 16-bit length counts itself, two bytes

// libjpeg's destination manager, filling a vector that doubles whenever libjpeg runs out of room.
struct VectorDestination {
    jpeg_destination_mgr manager{};  // first, so that libjpeg's pointer to it is a pointer to this
    std::vector<uint8_t>* bytes = nullptr;
};

VectorDestination& destinationOf(j_compress_ptr info) { return *reinterpret_cast<VectorDestination*>(info->dest); }

// The exception is fully handled here and becomes a return value, so the caller can raise a
// libjpeg error with no exception in flight.
bool tryResize(std::vector<uint8_t>& bytes, size_t size) {
    try {
        bytes.resize(size);
        return true;
    } catch (...) {
        return false;
    }
}

// Grows the vector to `size` and points libjpeg at the part past `used`; no exception may pass through libjpeg.
void offerRoom(j_compress_ptr info, size_t used, size_t size) {
    std::vector<uint8_t>& bytes = *destinationOf(info).bytes;
    if (!tryResize(bytes, size)) ERREXIT1(info, JERR_OUT_OF_MEMORY, 0);
    // The pointer is taken after the resize, which may have moved the vector's storage.
    info->dest->next_output_byte = bytes.data() + used;
    info->dest->free_in_buffer = size - used;
}

void startOutput(j_compress_ptr info) { offerRoom(info, 0, size_t{1} << 16); }

boolean growOutput(j_compress_ptr info) {
    // libjpeg calls this when the whole buffer is full, so the vector's size is the number of
    // bytes used: 65536 grows to 131072, with the second half offered as new room.
    const size_t used = destinationOf(info).bytes->size();
    offerRoom(info, used, used * 2);
    return TRUE;
}

void finishOutput(j_compress_ptr info) {
    std::vector<uint8_t>& bytes = *destinationOf(info).bytes;
    // Cuts off the room that was never filled: 131072 bytes with 31072 free leaves 100000.
    bytes.resize(bytes.size() - info->dest->free_in_buffer);
}

// Leaving this function by longjmp is safe: all its locals are trivially destructible.
bool compress(jpeg_compress_struct* info, VectorDestination* destination, const Image* image, int quality,
              const std::string* app1) {
    if (setjmp(reinterpret_cast<JpegErrorTrap*>(info->err)->jump) != 0) return false;
    jpeg_create_compress(info);
    destination->manager.init_destination = startOutput;
    destination->manager.empty_output_buffer = growOutput;
    destination->manager.term_destination = finishOutput;
    // Has to follow jpeg_create_compress, which clears the structure apart from its error manager.
    info->dest = &destination->manager;
    info->image_width = static_cast<JDIMENSION>(image->width);
    info->image_height = static_cast<JDIMENSION>(image->height);
    info->input_components = 4;
    info->in_color_space = JCS_EXT_BGRA;
    // The defaults depend on the input colour space set above and include a quality, so the
    // caller's quality must be set afterwards.
    jpeg_set_defaults(info);
    jpeg_set_quality(info, quality, TRUE);
    jpeg_start_compress(info, TRUE);
    // libjpeg accepts extra markers only between starting the compression and the first row.
    if (!app1->empty())
        jpeg_write_marker(info, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(app1->data()),
                          static_cast<unsigned>(app1->size()));
    while (info->next_scanline < info->image_height) {
        // libjpeg's row type is not const, but the compressor only reads the row.
        JSAMPROW row = const_cast<JSAMPROW>(image->row(static_cast<int>(info->next_scanline)));
        jpeg_write_scanlines(info, &row, 1);
    }
    // Writes out the remaining data and calls finishOutput; until then the vector still has spare
    // bytes at its end.
    jpeg_finish_compress(info);
    return true;
}

struct CompressSession {
    JpegErrorTrap trap;
    jpeg_compress_struct info{};
    VectorDestination destination;

    // The error manager must be in place before any libjpeg call, the one that creates the
    // compressor included.
    CompressSession() { info.err = trap.install(); }
    CompressSession(const CompressSession&) = delete;
    CompressSession& operator=(const CompressSession&) = delete;
    ~CompressSession() { jpeg_destroy_compress(&info); }
};

Result<std::vector<uint8_t>> encode(const Image& image, const JpegOptions& options, const std::string& subject) {
    if (auto problem = image.layoutProblem()) return FileError{subject, *problem};
    if (options.quality < 1 || options.quality > 100)
        return FileError{subject, "JPEG quality " + std::to_string(options.quality) + " is outside 1 to 100"};
    // Without a packet this stays empty and compress writes no APP1 segment. The 29 header bytes
    // count towards the limit, which leaves 65504 for the packet.
    const std::string app1 = options.xmp.empty() ? std::string() : std::string(kXmpNamespace) + options.xmp;
    if (app1.size() > kMaxSegmentData)
        return FileError{subject, "XMP packet of " + std::to_string(options.xmp.size()) + " bytes exceeds the " +
                                      std::to_string(kMaxSegmentData - kXmpNamespace.size()) + " of a JPEG segment"};
    std::vector<uint8_t> bytes;
    // Declared after the vector it points to, so it is destroyed first.
    CompressSession session;
    session.destination.bytes = &bytes;
    if (!compress(&session.info, &session.destination, &image, options.quality, &app1))
        return FileError{subject, "libjpeg: " + std::string(session.trap.message)};
    return bytes;
}

}  // namespace

Result<std::vector<uint8_t>> encodeJpeg(const Image& image, const JpegOptions& options) {
    return encode(image, options, "JPEG encoding");
}

Status writeJpeg(const Image& image, const std::filesystem::path& path, const JpegOptions& options) {
    // The JPEG is complete in memory before the path is touched, so a failed encoding leaves an
    // existing file as it was.
    const Result<std::vector<uint8_t>> bytes = encode(image, options, path.string());
    if (!bytes) return bytes.error();
    return AtomicFile::writeAll(path, bytes.value());
}

}  // namespace codec
