#pragma once
// Where the eyes look inside the head, for a visit that has an eye tracker's samples. With one set on the
// world, the PointerInputModule casts the recorded gaze (EventSystem::gazeRaycast()) from the head's
// position along the head's rotation × the eyes' direction of the frame, and a frame whose direction is not
// known (a gap in the samples) has no recorded gaze at all. What the participant could point at stays the
// reticle's: the pointer, the dwell-click ring and every button go on with the ray through the view's centre,
// so a replay with eye gaze acts on the store exactly as the visit did.

#include <optional>

#include "engine/MathTypes.h"

namespace engine {
class World;
}

namespace platform {

class EyeGaze {
public:
    virtual ~EyeGaze() = default;
    // The eyes' unit direction in the head's axes (x right, y up, z forward) at `time` seconds of the
    // visit; none where it is not known. Asked once a frame, in frame order, for the moment of the head
    // pose the frame's ray leaves from: the end of the frame before, when the pose was taken and shown.
    virtual std::optional<engine::Vec3> direction(double time) = 0;
};

// The world's eye gaze, a service of its own (engine/Services.h).
struct EyeTracking {
    EyeGaze* gaze = nullptr;  // borrowed, set by the visit's owner for as long as it lives; null: head gaze
    double startTime = 0.0;   // the world's time at the visit's time 0

    static EyeTracking* of(engine::World& world);  // the world's, or null when none was ever set
    static void use(engine::World& world, EyeGaze* gaze, double startTime);  // null gaze: back to the head's
};

}  // namespace platform
