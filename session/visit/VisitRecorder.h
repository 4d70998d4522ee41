#pragma once
// Writes a live visit as a visit script of recorded frames, which plays back the same frames.
// The file is written as the visit goes, under its own name: the lines are appended and handed to the
// OS at least once a second of recorded frame time, so a visit that dies leaves its frames up to the
// last second (the last line may be cut short; a resume drops it) and can be resumed from there.
// Every failure is a FileError naming the file.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "codec/Result.h"
#include "engine/Input.h"

namespace engine {
class World;
}

namespace codec {
class AppendFile;
}

namespace session::visit {

class VisitRecorder {
public:
    static constexpr double kFlushSeconds = 1.0;  // the most frame time a recorded line waits in memory

    static codec::Result<VisitRecorder> start(std::filesystem::path file, int fps);  // a header and "fps N"
    // Goes on with the recording in `file`, cut to its first `keptBytes` bytes, after a "# `mark`" line.
    static codec::Result<VisitRecorder> resume(std::filesystem::path file, std::uintmax_t keptBytes,
                                               std::string_view mark);
    VisitRecorder(VisitRecorder&&) noexcept;
    VisitRecorder& operator=(VisitRecorder&&) noexcept;
    ~VisitRecorder();  // hands what waits to the OS, unreported

    codec::Status record(double frameSeconds, const engine::InputState& state);  // one "frame" line
    codec::Status step(engine::World& world, double frameSeconds);               // steps the world, records the frame
    codec::Status finish();  // hands every line to the OS. Later frames are a programmer's mistake
    const std::filesystem::path& file() const { return file_; }

private:
    VisitRecorder(std::filesystem::path file, std::unique_ptr<codec::AppendFile> out);
    codec::Status write(std::string_view text);

    std::filesystem::path file_;
    std::unique_ptr<codec::AppendFile> out_;  // null once finished
    double sinceFlush_ = 0.0;                 // frame time recorded since the last flush
};

// A "frame" line, no newline; an input name that a script cannot hold is an error of `file`.
codec::Result<std::string> formatFrame(double frameSeconds, const engine::InputState& state,
                                       const std::filesystem::path& file);

}  // namespace session::visit
