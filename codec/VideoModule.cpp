/*
 * Turns a shared library on disk into a checked VideoModule. The load() without a path gets one
 * from besideProgram() and passes it to the other, which maps the library, looks up its entry and
 * compares versions, giving a FileError at the first step that fails. open() then only forwards
 * through the entry's function pointer.
 */
#include "codec/VideoModule.h"

#include <dlfcn.h>

#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace codec {

namespace {

// dlerror()'s text, without the module's path in front where it repeats the FileError's subject.
std::string loaderReason(const std::string& file) {
    // Reading dlerror() also clears it, so it is called once and the text kept.
    const char* text = dlerror();
    std::string_view reason = text ? text : "unknown reason";
    // With file "/a/v.so", "/a/v.so: file too short" becomes "file too short"; a message that
    // starts with another library's name stays whole.
    if (reason.starts_with(file) && reason.substr(file.size()).starts_with(": ")) reason.remove_prefix(file.size() + 2);
    return std::string(reason);
}

}  // namespace

// Gives back the handle only: RTLD_NODELETE at dlopen keeps the code mapped, so entry_ and
// function pointers into the module stay valid.
void VideoModule::Unload::operator()(void* handle) const { dlclose(handle); }

VideoModule::VideoModule(std::unique_ptr<void, Unload> handle, const VideoModuleEntry& entry)
    : handle_(std::move(handle)), entry_(&entry) {}

Result<std::filesystem::path> VideoModule::besideProgram() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return FileError::fromErrno("/proc/self/exe", "the program's folder cannot be found", error.value());
    return program.parent_path() / AISLE_VIDEO_MODULE_FILE;
}

Result<VideoModule> VideoModule::load() {
    Result<std::filesystem::path> file = besideProgram();
    if (!file) return file.error();
    return load(file.value());
}

Result<VideoModule> VideoModule::load(const std::filesystem::path& file) {
    const std::string path = file.string();
    // RTLD_NOW makes an unresolved function fail here, not at its first call during encoding.
    std::unique_ptr<void, Unload> handle(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE));
    if (!handle) return FileError{path, "cannot load the video module: " + loaderReason(path)};
    using Entry = const VideoModuleEntry* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(handle.get(), kVideoModuleEntryName));
    if (!entry) return FileError{path, "not a video module: " + loaderReason(path)};
    const VideoModuleEntry* found = entry();
    if (!found || found->version != kVideoModuleVersion)
        return FileError{path, "a video module of another build (version " +
                                   (found ? std::to_string(found->version) : std::string("none")) + ", not " +
                                   std::to_string(kVideoModuleVersion) + ")"};
    return VideoModule(std::move(handle), *found);
}

Result<std::unique_ptr<VideoEncoder>> VideoModule::open(const std::filesystem::path& file, int width, int height,
                                                        int fps) const {
    return entry_->open(file, width, height, fps);
}

}  // namespace codec
