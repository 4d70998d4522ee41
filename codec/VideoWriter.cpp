/*
 * Opens a video by loading the module first, then asking it for an encoder; the first error is
 * returned as it came.
 */
#include "codec/VideoWriter.h"

#include <utility>

namespace codec {

VideoWriter::VideoWriter(VideoModule module, std::unique_ptr<VideoEncoder> encoder)
    : module_(std::move(module)), encoder_(std::move(encoder)) {}

Result<VideoWriter> VideoWriter::open(const std::filesystem::path& file, int width, int height, int fps) {
    Result<VideoModule> module = VideoModule::load();
    if (!module) return module.error();
    Result<std::unique_ptr<VideoEncoder>> encoder = module.value().open(file, width, height, fps);
    if (!encoder) return encoder.error();
    // Both are moved out, so the writer owns the module's handle together with the encoder made
    // from it.
    return VideoWriter(std::move(module).value(), std::move(encoder).value());
}

}  // namespace codec
