#pragma once
// A video file written frame by frame through FFmpeg's libraries: H.264 (libx264) in the container the file's
// extension names (.mp4, .mkv, .mov...), at a constant frame rate, picture k shown from k / fps for 1 / fps.
// The codec's contexts are owned here and freed however the writer ends; finish() writes the file's trailer,
// and a writer dropped unfinished leaves a file that players may not read. Pictures are the codec's BGRA
// images, all of the size the writer was opened with; width and height must be even (the encoder's 4:2:0
// colour halves both). Every failure is a FileError naming the file and what the library said.

#include <filesystem>
#include <memory>

#include "codec/FileError.h"
#include "codec/Image.h"
#include "codec/Result.h"

namespace codec {

class VideoWriter {
public:
    static Result<VideoWriter> open(const std::filesystem::path& file, int width, int height, int fps);
    VideoWriter(VideoWriter&&) noexcept;
    VideoWriter& operator=(VideoWriter&&) noexcept;
    ~VideoWriter();

    Status add(const Image& picture);  // the next frame; a picture of another size is refused
    Status finish();                   // the encoder drained and the trailer written; nothing may be added after
    int frames() const;                // frames added so far

    struct Contexts;  // the library's, freed in their order

private:
    explicit VideoWriter(std::unique_ptr<Contexts> contexts);
    std::unique_ptr<Contexts> contexts_;
};

}  // namespace codec
