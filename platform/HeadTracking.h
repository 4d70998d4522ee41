#pragma once
// Turns its object (the head camera inside the player's rig) to the head pose of the frame's input:
// mouse look in a window, a headset, or a scripted visit.
//
// The pose is applied in lateFrame(), just before the frame is drawn, so each image shows the pose
// sampled for it, and what components read of the camera during the next frame is what the
// participant saw.

#include "engine/Component.h"

namespace platform {

class HeadTracking final : public engine::Component {
protected:
    void start() override;  // takes the pose at once, so the first image has it too
    void lateFrame() override;
};

}  // namespace platform
