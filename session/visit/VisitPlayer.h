#pragma once
// Plays a visit script into the world's input, one frame per poll. Each step lasts
// round(seconds × fps) frames, at least 1; a recorded frame lasts one frame of its own time.
// The same script on the same scene gives the same input states, frame by frame.
//
// A look target gone at run time is one error on the world's log naming "<file>:<line>" and the
// path; the step then waits out its frames. A look or press that misses is a warning (ScriptMisses.h).

#include <cstddef>

#include "engine/Input.h"
#include "engine/MathTypes.h"
#include "session/visit/ScriptMisses.h"
#include "session/visit/VisitScript.h"

namespace engine {
class World;
}

namespace session::visit {

class VisitPlayer final : public engine::InputSource {
public:
    VisitPlayer(engine::World& world, VisitScript script, int fps);
    // A player of the script made the world's input source, and kept there.
    static VisitPlayer& playInto(engine::World& world, VisitScript script, int fps);
    static double scriptSeconds(const VisitScript& script, int fps);  // the simulated seconds it plays for
    double nextFrameSeconds() const;               // the coming frame's time: 1 / fps, or a recorded frame's own
    bool finished() const;                         // every step has had all its frames
    void poll(engine::InputState& next) override;  // writes the whole state of the coming frame
    void scriptEnded();                            // the last frame has run: the looks it aimed are judged

private:
    void fill(const VisitStep& step, engine::InputState& next);  // the state of the step's coming frame
    engine::Quat aim(const VisitStep& step);                     // the head pose towards a look step's target

    engine::World& world_;
    VisitScript script_;
    int fps_;
    size_t stepIndex_ = 0;
    int frameInStep_ = 0;  // frames of the current step already played
    int framesInStep_ = 0;
    engine::Quat pose_{1.0f, 0.0f, 0.0f, 0.0f};  // the head pose the last frame was given
    engine::Quat turnFrom_{1.0f, 0.0f, 0.0f, 0.0f};
    bool lookFailed_ = false;  // the look step's error is logged; it waits
    ScriptMisses misses_;
};

// The simulated seconds the script lasts at `fps` when it plays to its end: its frames' times summed.
double scriptSeconds(const VisitScript& script, int fps);

}  // namespace session::visit
