#pragma once
// Writes a live visit as a visit script of recorded frames, which plays back the same frames.
// The file is written under a temporary name and takes its own name only when finished, so a half
// recording never takes the final name.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Input.h"

namespace engine {
class World;
}

namespace codec {
class AtomicFile;
}

namespace session::visit {

class VisitRecorder {
public:
    VisitRecorder(std::filesystem::path file, int fps);  // starts the file: a header and "fps N"
    VisitRecorder(const VisitRecorder&) = delete;
    VisitRecorder& operator=(const VisitRecorder&) = delete;
    ~VisitRecorder();                                                   // unfinished: the temporary file goes
    void record(double frameSeconds, const engine::InputState& state);  // one "frame" line
    void step(engine::World& world, double frameSeconds);               // steps the world, records the frame
    void finish();                                                      // completes the file; errors name it

private:
    std::filesystem::path file_;
    std::unique_ptr<codec::AtomicFile> out_;  // null once finished
};

std::string formatFrame(double frameSeconds, const engine::InputState& state);  // a "frame" line, no newline

}  // namespace session::visit
