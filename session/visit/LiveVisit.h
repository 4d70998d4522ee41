#pragma once
// The frames of a live visit (`aisle play`): the participant's, as LiveFrames gives them, each one
// recorded; for a resumed visit, first the frames of its recording, replayed as a visit run plays them.
//
// Every frame is mixed, counted and heard by the visit (Visit.h). The live frames go on until the scene
// quits or the participant leaves; the visit then ends as "back key" when the back key was released in the
// frame the scene quit, else as "quit", and the study record's last event is "quit" with the detail "scene"
// or "window". Ctrl+C or SIGTERM ends the frames, replayed or live, after the frame it came in, with a warning
// on the log, as "killed", the last event "end" with the detail "killed", as a headless visit ends; a visit
// killed in its replay can be resumed again. A frame that fails, or a recording that cannot be written,
// stops the visit as "failed", the last event "stopped" with the failure as its detail; what was recorded so
// far stays.

#include <string>

#include "session/run/RunFailure.h"
#include "session/visit/VisitPlayback.h"

namespace engine {
class World;
}

namespace engine::audio {
class AudioSystem;
}

namespace session {

class LiveFrames;
class Visit;

namespace visit {
class VisitRecorder;
class VisitScript;
}  // namespace visit

class LiveVisit {
public:
    LiveVisit(engine::World& world, engine::audio::AudioSystem& audio, Visit& visit);
    // Its frames, unrecorded, until its end, the scene quits or a signal ends the visit as "killed" (killed());
    // RunErrors "the visit stopped: ..." when one fails.
    RunStatus replay(visit::VisitScript recording);
    bool killed() const { return playback_.end == VisitEnd::Killed; }  // a signal ended the visit
    // The live frames, the study record finished; RunErrors "the visit stopped: ..." when the visit failed.
    RunStatus play(LiveFrames& frames, visit::VisitRecorder& recorder);
    const Playback& playback() const { return playback_; }  // the frames so far, replayed and live

private:
    RunStatus playLive(LiveFrames& frames, visit::VisitRecorder& recorder);  // play(), a frame's throw escaping
    void frameEnded(double frameSeconds);
    void endKilled();                           // a signal came: the visit ends after the frame in hand
    RunStatus stopped(const std::string& why);  // the visit failed

    engine::World& world_;
    engine::audio::AudioSystem& audio_;
    Visit& visit_;
    Playback playback_;
};

}  // namespace session
