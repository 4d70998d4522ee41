#pragma once
// The keyboard and mouse of a window as the frame's input:
//   - mouse motion turns the head (yaw, and pitch held within ±89°) and feeds "Mouse X" / "Mouse Y"
//   - W/S and Up/Down are "Vertical", D/A and Right/Left are "Horizontal"; Space is "Jump"
//   - the left and right mouse buttons are "Fire1" and "Fire2" (and mouse buttons 0 and 1)
//   - Escape is the back key; every mapped key is also readable as a Key
// The mouse position has (0, 0) at the bottom left of the window. A button or key that went down
// since the last frame is held in the coming frame even if it is up again, so no click is too short.

#include <array>
#include <bitset>

#include "engine/Input.h"

union SDL_Event;

namespace session {

class LiveInput final : public engine::InputSource {
public:
    float degreesPerPixel = 0.15f;  // how far the head turns per pixel of mouse motion
    float axisPerPixel = 0.1f;      // "Mouse X" / "Mouse Y" per pixel of motion in a frame

    explicit LiveInput(int windowHeight) : windowHeight_(windowHeight) {}  // the window's drawable height
    void handle(const SDL_Event& event);                                   // one window event
    void poll(engine::InputState& next) override;                          // the state of the coming frame
    void setWindowHeight(int pixels) { windowHeight_ = pixels; }
    void turnTo(const engine::Quat& headPose);               // mouse look goes on from this pose (a resumed visit's)
    bool closeRequested() const { return closeRequested_; }  // the window was closed

private:
    void setMouseButton(int sdlButton, bool held);
    void setKey(engine::Key key, bool held);

    engine::InputState state_;                   // the devices as they are now
    std::array<bool, 3> pressedMouseButtons_{};  // went down since the last poll
    std::bitset<static_cast<size_t>(engine::Key::Count)> pressedKeys_;
    engine::Vec2 motion_{0.0f};  // pixels moved since the last frame, y up
    float yaw_ = 0.0f;
    float pitch_ = 0.0f;
    int windowHeight_;
    bool closeRequested_ = false;
};

engine::Key keyFromSdl(int sdlKeycode);  // Unknown for keys the engine does not name

}  // namespace session
