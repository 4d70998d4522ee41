#pragma once
// A recorded visit played again, frame by frame, in a world of its own: the scene it was recorded in
// (checked against visit.json's digests), the recording as the world's input, the audio mixed in lockstep,
// as a visit run plays a script. No study record listens, so a replay writes nothing.
//
// A frame is drawn only when asked, and then as the live visit drew it: in the frame's own render step.
// Seeking forwards steps on undrawn; seeking backwards opens the world again and steps from the start, as
// fast as a headless visit run.

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <memory>

#include "session/Session.h"
#include "session/replay/RecordedVisit.h"
#include "session/run/RunFailure.h"

namespace session {

namespace visit {
class VisitPlayer;
}

struct ReplayWorld {
    std::filesystem::path scenesDirectory = "scenes";
    std::filesystem::path planogram = {};  // read in place of the scene's own planogram file; empty: the scene's
    Graphics graphics = Graphics::Headless;
    int width = SessionOptions::kDefaultWidth;  // the drawable
    int height = SessionOptions::kDefaultHeight;
};

class Replay {
public:
    // The visit's scene loaded and checked, before its first frame; why not (the loader's error is logged).
    static RunResult<std::unique_ptr<Replay>> open(const RecordedVisit& visit, const ReplayWorld& world,
                                                   std::ostream& out, std::ostream& err);
    Replay(const Replay&) = delete;
    Replay& operator=(const Replay&) = delete;
    ~Replay();

    const RecordedVisit& visit() const { return visit_; }
    Session& session() { return *session_; }
    size_t played() const { return played_; }  // recorded frames stepped so far
    double time() const;                       // the visit's time at the end of the last frame played; 0 before
    bool finished() const;                     // every frame played, or the scene quit
    // The next recorded frame, drawn when `draw`; RunErrors "the replay stopped at frame N: ..." when it throws.
    RunStatus step(bool draw);
    // Played up to and including `frame` (the last one at most), that frame drawn when `draw`.
    RunStatus playTo(size_t frame, bool draw);

private:
    Replay(const RecordedVisit& visit, const ReplayWorld& world, std::ostream& out, std::ostream& err);
    RunStatus start();  // the session opened, the scene loaded and checked, the player in place

    const RecordedVisit& visit_;
    ReplayWorld world_;
    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<Session> session_;
    visit::VisitPlayer* player_ = nullptr;  // the world's input source
    size_t played_ = 0;
};

}  // namespace session
