#pragma once
// Fades the participant's view to a colour and back, as a full-view overlay drawn over every camera.
// The overlay goes to the renderer's immediate quads in lateFrame(), after the fade's routine has
// moved for the frame and before the frame is drawn, so each image shows that frame's opacity.
//
// A fade call returns at once; the fade runs by itself in a routine over the following frames,
// moving the overlay's opacity (alpha) in a straight line from where it is to 1 (out) or 0 (in) and
// ending exactly there. A request made while a fade runs is dropped without a word: callers ask
// isFading() and try again later. A fade with a zero duration is done within the call.
//
// Fades run on unscaled time, so one always ends, even while the world is paused with a time scale
// of 0: a participant in a headset is never left in front of a black view. With the time scale at 1
// this is the same clock as the callers' scaled waits.
//
// With fadeAudio set, the scene's audio listener follows the view: its volume is 1 - alpha.

#include <cstdint>

#include "engine/Color.h"
#include "engine/Component.h"

namespace platform {

class CameraFader : public engine::Component {
public:
    float fadeDuration = 1.0f;                         // seconds of a fade asked for without a duration
    engine::Color fadeColor = engine::Color::black();  // its alpha is the overlay's at full fade

    void fadeOut();                                // to the colour over fadeDuration, audio untouched
    void fadeIn();                                 // back to the view over fadeDuration, audio untouched
    void fadeOut(float duration, bool fadeAudio);  // to the colour over a given duration
    void fadeIn(float duration, bool fadeAudio);   // back to the view over a given duration
    bool isFading() const;                         // a fade is running (deactivating the object ends it)
    float alpha() const { return alpha_; }         // the overlay's opacity now, 0 (clear) to 1

protected:
    void lateFrame() override;  // queues the overlay while alpha > 0

private:
    void startFade(float target, float duration, bool fadeAudio);
    engine::Routine fade(float from, float to, float duration, bool fadeAudio);
    void setAlpha(float alpha, bool fadeAudio);

    float alpha_ = 0.0f;
    engine::RoutineHandle running_;
};

}  // namespace platform
