#pragma once
// The frames of a live visit (`aisle play`): the participant's, as LiveFrames gives them, each one
// recorded; for a resumed visit, first the frames of its recording, replayed as a visit run plays them.
//
// Every frame is mixed, counted and heard by the study record, and `sceneEntered` is called after a frame
// that entered a scene. The live frames go on until the scene quits or the participant leaves; the visit
// then ends as "back key" when the back key was released in the frame the scene quit, else as "quit", and
// the study record's last event is "quit" with the detail "scene" or "window". Ctrl+C or SIGTERM ends the
// live frames after the frame it came in, with a warning on the log, as "killed", the last event "end"
// with the detail "killed", as a headless visit ends.

#include <functional>

#include "session/visit/VisitPlayback.h"

namespace engine {
class World;
}

namespace engine::audio {
class AudioSystem;
}

namespace study {
class StudyRecord;
}

namespace session {

class LiveFrames;

namespace visit {
class VisitRecorder;
class VisitScript;
}  // namespace visit

class LiveVisit {
public:
    LiveVisit(engine::World& world, engine::audio::AudioSystem& audio, study::StudyRecord& study,
              std::function<void()> sceneEntered);
    void replay(visit::VisitScript recording);  // its frames, unrecorded, until its end or the scene quits
    void play(LiveFrames& frames, visit::VisitRecorder& recorder);  // the live frames; finishes the study record
    const Playback& playback() const { return playback_; }          // the frames so far, replayed and live

private:
    void frameEnded(double frameSeconds);

    engine::World& world_;
    engine::audio::AudioSystem& audio_;
    study::StudyRecord& study_;
    std::function<void()> sceneEntered_;
    Playback playback_;
};

}  // namespace session
