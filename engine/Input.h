#pragma once
// Input of one frame: named virtual buttons and axes, keys, the mouse, and the head pose.
//
// Devices, a scripted visit or a test write the state the next frame will see (next(), or an
// InputSource polled once per frame); the frame's sampling step latches it and derives the
// "went down" and "was released" edges against the previous frame.

#include <array>
#include <bitset>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/MathTypes.h"

namespace engine {

enum class Key : int {
    Unknown,
    Escape,  // the phone's back key
    Space,
    Return,
    Tab,
    Backspace,
    Up,
    Down,
    Left,
    Right,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

Key keyFromName(std::string_view name);  // "Escape", "P", "Alpha1", ...; Unknown when not a key
const char* keyName(Key key);

struct InputState {
    std::unordered_map<std::string, bool> buttons;  // virtual buttons: "Fire1", "Fire2", "Jump"
    std::unordered_map<std::string, float> axes;    // "Horizontal", "Vertical", "Mouse X", "Mouse Y"
    std::bitset<static_cast<size_t>(Key::Count)> keys;
    std::array<bool, 3> mouseButtons{};     // left, right, middle
    Vec2 mousePosition{0.0f};               // pixels, (0, 0) at the bottom left
    Quat headPose{1.0f, 0.0f, 0.0f, 0.0f};  // the head's orientation inside the player's rig

    void setButton(const std::string& name, bool held) { buttons[name] = held; }
    void setAxis(const std::string& name, float value) { axes[name] = value; }
    void setKey(Key key, bool held) { keys[static_cast<size_t>(key)] = held; }
};

// Fills the state of the coming frame: live devices, or a recorded or scripted visit.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void poll(InputState& next) = 0;
};

// Plays back states given frame by frame; once they run out, buttons, keys and axes are released
// and the head keeps its last pose.
class ScriptedInput final : public InputSource {
public:
    void push(InputState state);  // the state of one more frame
    size_t remaining() const;
    void poll(InputState& next) override;

private:
    std::vector<InputState> frames_;
    size_t cursor_ = 0;
};

class Input {
public:
    bool button(std::string_view name) const;      // held this frame
    bool buttonDown(std::string_view name) const;  // went down this frame
    bool buttonUp(std::string_view name) const;    // was released this frame
    float axis(std::string_view name) const;       // 0 when not set
    bool key(Key k) const;
    bool keyDown(Key k) const;
    bool keyUp(Key k) const;
    bool mouseButton(int index) const;
    bool mouseButtonDown(int index) const;
    bool mouseButtonUp(int index) const;
    Vec2 mousePosition() const { return current_.mousePosition; }
    Quat headPose() const { return current_.headPose; }
    const InputState& state() const { return current_; }

    InputState& next() { return next_; }  // what the next frame will sample
    void setSource(std::unique_ptr<InputSource> source) { source_ = std::move(source); }
    InputSource* source() const { return source_.get(); }

    void sample();  // frame step 2: polls the source, latches

private:
    InputState previous_;
    InputState current_;
    InputState next_;
    std::unique_ptr<InputSource> source_;
};

}  // namespace engine
