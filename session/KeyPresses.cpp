#include "session/KeyPresses.h"

#include <utility>

namespace session {

KeyPresses::KeyPresses(std::unique_ptr<engine::InputSource> inner) : inner_(std::move(inner)) {}

void KeyPresses::press(engine::Key key) { pressed_.push_back(key); }

void KeyPresses::poll(engine::InputState& next) {
    // Without an inner source only the presses write keys, so the last frame's are released here.
    if (inner_)
        inner_->poll(next);
    else
        next.keys.reset();
    for (const engine::Key key : pressed_) next.setKey(key, true);
    pressed_.clear();
}

}  // namespace session
