#pragma once
// Where a replay's pictures go, one per frame of its output at the visit's frame rate: numbered PNG files in
// a folder (--frames), or a video file (--video, codec/VideoWriter.h). A sink that cannot take a picture says
// why in one line naming its file.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "codec/Image.h"
#include "codec/Result.h"

namespace session {

class ReplayPictures {
public:
    virtual ~ReplayPictures() = default;
    virtual codec::Status add(const codec::Image& picture) = 0;  // the next picture
    virtual codec::Status finish() = 0;                          // everything written and closed
    virtual std::string written() const = 0;                     // what was written, for the run's last line
};

// "frame-000001.png" onwards in `folder`, made when absent; a folder that holds anything is refused.
codec::Result<std::unique_ptr<ReplayPictures>> numberedPngs(const std::filesystem::path& folder);
std::string framePngName(size_t number);  // "frame-NNNNNN.png", 1-based

}  // namespace session
