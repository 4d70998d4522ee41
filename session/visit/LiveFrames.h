#pragma once
// Where a live visit's frames come from: each frame's input and time, and when the participant has
// left. In `aisle play` they are the window's devices and clock (WindowFrames.h); a test gives a visit
// script instead, so that a live visit and its resume run without a display.

#include <optional>

namespace engine {
class World;
}

namespace session {

class LiveFrames {
public:
    virtual ~LiveFrames() = default;
    // Becomes the world's input source, going on from the head pose of the world's last frame.
    virtual void attach(engine::World& world) = 0;
    // Before each frame: its time in seconds, or none when the participant has left (the window closed).
    virtual std::optional<double> nextFrame(engine::World& world) = 0;
    virtual void frameDone() {}  // after each frame: shows it
};

}  // namespace session
