#pragma once
// The ears of the scene: the mix is scaled by the listener's volume and then passes through
// audioFilter() of every enabled component on the listener's object, in component order, on the
// audio thread; each step sees the previous one's output. There is one listener per scene: while
// one is enabled, another is ignored with a warning. With none, the output is silent.

#include "engine/Component.h"

namespace engine::audio {

class AudioListener : public Component {
public:
    float volume = 1.0f;  // scales the whole mix, 0..1; a change is heard from the end of the frame

protected:
    void enabled() override;
    void disabled() override;
    void lateFrame() override;  // hands the volume to the mixer; logs failures of filter steps
};

}  // namespace engine::audio
