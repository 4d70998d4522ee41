#pragma once
// A video file written frame by frame through FFmpeg's libraries: H.264 (libx264) in the container the file's
// extension names (.mp4, .mkv, .mov...), at a constant frame rate, picture k shown from k / fps for 1 / fps.
// The encoder lives in the video module (codec/VideoModule.h), loaded when the first writer opens so that no
// other run of the program maps FFmpeg's libraries; the writer holds the module's handle while it lives.
// finish() writes the file's trailer, and a writer dropped unfinished leaves a file that players may not
// read. Pictures are the codec's BGRA images, all of the size the writer was opened with; width and height
// must be even (the encoder's 4:2:0 colour halves both). Every failure is a FileError naming the file and what
// the library said, or the module and why it could not be loaded.

#include <filesystem>
#include <memory>

#include "codec/FileError.h"
#include "codec/Image.h"
#include "codec/Result.h"
#include "codec/VideoEncoder.h"
#include "codec/VideoModule.h"

namespace codec {

class VideoWriter {
public:
    static Result<VideoWriter> open(const std::filesystem::path& file, int width, int height, int fps);

    Status add(const Image& picture) { return encoder_->add(picture); }  // the next frame; another size is refused
    Status finish() { return encoder_->finish(); }     // the encoder drained and the trailer written; no add after
    int frames() const { return encoder_->frames(); }  // frames added so far

private:
    VideoWriter(VideoModule module, std::unique_ptr<VideoEncoder> encoder);

    VideoModule module_;                     // declared first: the encoder's code is the module's
    std::unique_ptr<VideoEncoder> encoder_;  // so it goes before the module's handle is closed
};

}  // namespace codec
