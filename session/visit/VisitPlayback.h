#pragma once
// The play loop of a headless visit: the script's frames stepped one by one and the audio mixed in
// lockstep, until the script ends, the scene quits or an interrupt or termination signal comes (one
// warning on the log). A failure inside a frame stops the visit with one error on the log; what it
// recorded so far stays.
//
// How it ended: the script's end is "finished", unless the back key left the visit's first scene and
// the visit never came back to it ("back key"); a scene's quit is "back key" when the back key was
// released in that frame, else "quit"; a signal is "killed"; a failed frame "failed".

#include <cstdint>
#include <filesystem>

#include "engine/CompensatedSum.h"
#include "session/run/RunFailure.h"
#include "session/visit/VisitScript.h"
#include "session/visit/VisitSummary.h"

namespace engine {
class Scene;
class World;
}  // namespace engine

namespace engine::audio {
class AudioSystem;
}

namespace session {

class Visit;

// The frames a run has stepped, for every run that steps a visit's frames (a capture's too).
struct FrameCount {
    uint64_t frames = 0;
    engine::CompensatedSum seconds;  // the frame times summed

    void counted(double frameSeconds) {  // one more frame of that time
        seconds.add(frameSeconds);
        ++frames;
    }
};

struct Playback : FrameCount {
    VisitEnd end = VisitEnd::Finished;
};

// The script, its look targets checked against the scene; LoadFailed saying "file:line: ..." when not.
RunResult<visit::VisitScript> loadVisitScript(const std::filesystem::path& file, const engine::Scene& scene);
// The visit hears of every frame's end, and its study record is finished when the visit ends.
Playback playVisit(engine::World& world, engine::audio::AudioSystem& audio, visit::VisitScript script, int fps,
                   Visit& visit);

}  // namespace session
