#pragma once
// The video module (codec/VideoEncoder.h): a shared library built beside the program's executable, loaded
// with dlopen from the executable's own folder (found through /proc/self/exe; never the search path, the
// current folder or the environment). Once loaded it stays mapped until the process ends, whatever becomes of
// its handles: FFmpeg's libraries keep tables and state made once per process that unloading them would
// leave dangling (and the leak check of a sanitizer build would report as lost). Loading fails
// with a FileError naming the module and the loader's reason: the file missing, a library it needs missing,
// no entry in it, or an entry of another build's version.

#include <filesystem>
#include <memory>

#include "codec/FileError.h"
#include "codec/Result.h"
#include "codec/VideoEncoder.h"

namespace codec {

class VideoModule {
public:
    static Result<VideoModule> load();                                   // the one beside the executable
    static Result<VideoModule> load(const std::filesystem::path& file);  // the module at `file`
    static Result<std::filesystem::path> besideProgram();                // where load() looks for it

    Result<std::unique_ptr<VideoEncoder>> open(const std::filesystem::path& file, int width, int height,
                                               int fps) const;  // a new video file's encoder

private:
    struct Unload {
        void operator()(void* handle) const;
    };
    VideoModule(std::unique_ptr<void, Unload> handle, const VideoModuleEntry& entry);

    std::unique_ptr<void, Unload> handle_;
    const VideoModuleEntry* entry_;
};

}  // namespace codec
