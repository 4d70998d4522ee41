/*
 * Events and frames meet here: handle() gathers what arrives between frames, and poll() turns it
 * into one frame's input. Held keys and buttons stay in state_ from frame to frame, while mouse
 * motion and the sets of fresh presses last until the next poll(), which uses them up. Events
 * therefore have to be handled before the poll() of the frame they should reach.
 */
#include "session/LiveInput.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

namespace session {

namespace {

using engine::Key;

// Degrees; it stops short of 90, where the view is vertical and yaw and roll turn about the same
// axis.
constexpr float kPitchLimit = 89.0f;

// Relies on the Key enumerators of a run being consecutive and in SDL's order: SDLK_c is 2 past
// SDLK_a, so it gives the key 2 past Key::A.
Key offsetKey(Key first, int offset) { return static_cast<Key>(static_cast<int>(first) + offset); }

Key namedKey(int code) {
    switch (code) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: return Key::Return;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        default: return Key::Unknown;
    }
}

// Two keys for one direction count once, so W with Up gives 1, not 2; opposite directions held
// together give 0.
float axisOf(const engine::InputState& state, Key plus, Key plusAlt, Key minus, Key minusAlt) {
    auto held = [&](Key k) { return state.keys[static_cast<size_t>(k)]; };
    return (held(plus) || held(plusAlt) ? 1.0f : 0.0f) - (held(minus) || held(minusAlt) ? 1.0f : 0.0f);
}

}  // namespace

Key keyFromSdl(int code) {
    if (code >= SDLK_a && code <= SDLK_z) return offsetKey(Key::A, code - SDLK_a);
    if (code >= SDLK_0 && code <= SDLK_9) return offsetKey(Key::Alpha0, code - SDLK_0);
    if (code >= SDLK_F1 && code <= SDLK_F12) return offsetKey(Key::F1, code - SDLK_F1);
    return namedKey(code);
}

// Reorders SDL's left, middle, right into left 0, right 1, middle 2. Further buttons are ignored.
void LiveInput::setMouseButton(int sdlButton, bool held) {
    const int index = sdlButton == SDL_BUTTON_LEFT     ? 0
                      : sdlButton == SDL_BUTTON_RIGHT  ? 1
                      : sdlButton == SDL_BUTTON_MIDDLE ? 2
                                                       : -1;
    if (index < 0) return;
    state_.mouseButtons[static_cast<size_t>(index)] = held;
    // A release leaves this mark standing; it is poll() that clears it.
    if (held) pressedMouseButtons_[static_cast<size_t>(index)] = true;
}

void LiveInput::setKey(Key key, bool held) {
    state_.setKey(key, held);
    if (held) pressedKeys_.set(static_cast<size_t>(key));
}

void LiveInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: closeRequested_ = true; break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The symbol follows the keyboard layout, so a letter key is known by what it types
            // and not by its place.
            if (const Key key = keyFromSdl(event.key.keysym.sym); key != Key::Unknown)
                setKey(key, event.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: setMouseButton(event.button.button, event.type == SDL_MOUSEBUTTONDOWN); break;
        case SDL_MOUSEMOTION:
            // Added up, as several motions may arrive within a frame. SDL's y grows downwards,
            // hence the minus.
            motion_ += engine::Vec2(static_cast<float>(event.motion.xrel), static_cast<float>(-event.motion.yrel));
            // Flipped to count from the bottom: in a window 600 high, SDL's row 0 becomes 599 and
            // row 599 becomes 0.
            state_.mousePosition = {static_cast<float>(event.motion.x),
                                    static_cast<float>(windowHeight_ - 1 - event.motion.y)};
            break;
        default: break;
    }
}

void LiveInput::turnTo(const engine::Quat& headPose) {
    const engine::Vec3 angles = engine::eulerFromQuat(headPose);
    yaw_ = angles.y;
    // Angles above 180 are brought below zero before the clamp: 350 becomes -10, where clamping it
    // directly would give 89. Roll is dropped.
    pitch_ = std::clamp(angles.x > 180.0f ? angles.x - 360.0f : angles.x, -kPitchLimit, kPitchLimit);
    state_.headPose = engine::quatFromEuler({pitch_, yaw_, 0.0f});
}

void LiveInput::poll(engine::InputState& next) {
    // Moving the mouse up looks up; a view tipped up has a negative pitch.
    yaw_ = std::fmod(yaw_ + motion_.x * degreesPerPixel, 360.0f);
    pitch_ = std::clamp(pitch_ - motion_.y * degreesPerPixel, -kPitchLimit, kPitchLimit);
    state_.headPose = engine::quatFromEuler({pitch_, yaw_, 0.0f});
    // Copied before the short presses are merged in, so state_ keeps only what is really held and
    // a quick click does not stick in later frames.
    next = state_;
    // A button pressed since the last frame is held in this one even when it is already up again,
    // so that a click quicker than a frame still reaches the frame, and a recording of it.
    for (size_t i = 0; i < next.mouseButtons.size(); ++i) next.mouseButtons[i] |= pressedMouseButtons_[i];
    next.keys |= pressedKeys_;
    pressedMouseButtons_ = {};
    pressedKeys_.reset();
    // Buttons and axes are read from `next`, not state_, so a press shorter than a frame counts
    // for them too.
    next.setButton("Fire1", next.mouseButtons[0]);
    next.setButton("Fire2", next.mouseButtons[1]);
    next.setButton("Jump", next.keys[static_cast<size_t>(Key::Space)]);
    next.setAxis("Mouse X", motion_.x * axisPerPixel);
    next.setAxis("Mouse Y", motion_.y * axisPerPixel);
    next.setAxis("Vertical", axisOf(next, Key::W, Key::Up, Key::S, Key::Down));
    next.setAxis("Horizontal", axisOf(next, Key::D, Key::Right, Key::A, Key::Left));
    // Cleared last, after the view and both mouse axes have used it; left standing, it would turn
    // the view again every frame.
    motion_ = engine::Vec2(0.0f);
}

}  // namespace session
