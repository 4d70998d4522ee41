#pragma once
// A replay's pictures as a video file (codec/VideoWriter.h), at the visit's frame rate.

#include <filesystem>
#include <memory>

#include "codec/Result.h"
#include "engine/paint/PixelRect.h"
#include "session/replay/ReplayPictures.h"

namespace session {

codec::Result<std::unique_ptr<ReplayPictures>> replayVideo(const std::filesystem::path& file,
                                                           engine::render::PixelSize size, int fps);

}  // namespace session
