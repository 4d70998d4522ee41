#pragma once
// The frames of a headless capture: the scene stepped with a visit script's frame times and input, or with
// 1/60 s and no input, key presses laid over either (KeyPresses.h), and the lockstep audio mixed alongside when
// the session has it. Never waits on the wall clock.

#include <optional>

#include "session/KeyPresses.h"
#include "session/visit/VisitPlayback.h"
#include "session/visit/VisitScript.h"

namespace session {

class Session;

namespace visit {
class VisitPlayer;
}

class CaptureFrames {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;  // a frame's time without a visit

    CaptureFrames(Session& session, std::optional<visit::VisitScript> script);  // becomes the world's input
    KeyPresses& keys() { return *keys_; }                                       // presses for the coming frame
    double seconds() const { return stepped_.seconds.value(); }                 // the frame times stepped, summed
    bool visitOver() const;                                                     // a visit was played to its end
    // One frame; false once the scene has quit, the frame failed (one error on the log) or an interrupt signal
    // came (one warning; see InterruptSignal.h).
    bool step();

private:
    Session& session_;
    KeyPresses* keys_ = nullptr;           // owned by the world's input
    visit::VisitPlayer* visit_ = nullptr;  // owned by the key presses
    FrameCount stepped_;
};

}  // namespace session
