#pragma once
// What the video module (codec/video/, built beside the program's executable and loaded by
// codec/VideoModule.h only when a video is asked for) and the program share: the encoder it makes and the one
// entry the program looks up in it. Both sides are built from this header in one build; `version` tells a
// module of another build from this one before anything else of it is used, so a change here raises
// kVideoModuleVersion. The encoder's contract is VideoWriter's (codec/VideoWriter.h).

#include <filesystem>
#include <memory>

#include "codec/Image.h"
#include "codec/Result.h"

namespace codec {

inline constexpr int kVideoModuleVersion = 1;

class VideoEncoder {
public:
    virtual ~VideoEncoder() = default;
    virtual Status add(const Image& picture) = 0;  // the next frame
    virtual Status finish() = 0;                   // the encoder drained and the file's trailer written
    virtual int frames() const = 0;                // frames added so far
};

struct VideoModuleEntry {
    int version;  // kVideoModuleVersion of the module's build; stays the first member
    Result<std::unique_ptr<VideoEncoder>> (*open)(const std::filesystem::path& file, int width, int height, int fps);
};

inline constexpr const char* kVideoModuleEntryName = "aisleVideoModuleEntry";  // the entry's symbol, below

}  // namespace codec

// The module's entry, the one name it exports (its other symbols are hidden).
extern "C" __attribute__((visibility("default"))) const codec::VideoModuleEntry* aisleVideoModuleEntry();
