/*
 * Latches input once per frame into two snapshots and answers held, pressed and released queries
 * by comparing them; it also plays back scripted frames. Writers or the polled source fill next_,
 * and sample() shifts current_ into previous_ and next_ into current_. Queries read just those
 * two, so a change made to next_ stays invisible until the following sample().
 */
#include "engine/Input.h"

#include <array>

namespace engine {
namespace {

// Entry i names the Key with value i, so the order must match the enum. With too few names this
// still compiles and leaves null pointers at the end.
constexpr std::array<const char*, static_cast<size_t>(Key::Count)> kKeyNames = {
    "Unknown", "Escape",   "Space",  "Return",    "Tab",        "Backspace",   "Up",
    "Down",    "Left",     "Right",  "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt", "RightAlt", "A",      "B",         "C",          "D",           "E",
    "F",       "G",        "H",      "I",         "J",          "K",           "L",
    "M",       "N",        "O",      "P",         "Q",          "R",           "S",
    "T",       "U",        "V",      "W",         "X",          "Y",           "Z",
    "Alpha0",  "Alpha1",   "Alpha2", "Alpha3",    "Alpha4",     "Alpha5",      "Alpha6",
    "Alpha7",  "Alpha8",   "Alpha9", "F1",        "F2",         "F3",          "F4",
    "F5",      "F6",       "F7",     "F8",        "F9",         "F10",         "F11",
    "F12"};

// A name missing from the map counts as released, so a button needs no declaration before its
// first press.
bool held(const std::unordered_map<std::string, bool>& buttons, std::string_view name) {
    auto it = buttons.find(std::string(name));
    return it != buttons.end() && it->second;
}

bool inRange(int index) { return index >= 0 && index < 3; }

}  // namespace

Key keyFromName(std::string_view name) {
    for (size_t i = 1; i < kKeyNames.size(); ++i)
        if (name == kKeyNames[i]) return static_cast<Key>(i);
    return Key::Unknown;
}

const char* keyName(Key key) {
    const auto index = static_cast<size_t>(key);
    // A negative key turns into a huge index in the cast, so this one test covers both ends.
    return index < kKeyNames.size() ? kKeyNames[index] : "Unknown";
}

void ScriptedInput::push(InputState state) { frames_.push_back(std::move(state)); }

size_t ScriptedInput::remaining() const { return frames_.size() - cursor_; }

void ScriptedInput::poll(InputState& next) {
    if (cursor_ < frames_.size()) {
        next = frames_[cursor_++];
        return;
    }
    // The caller hands in the state of the frame before, so its pose must be saved before the
    // reset wipes it.
    const Quat head = next.headPose;
    next = InputState();
    next.headPose = head;
}

bool Input::button(std::string_view name) const { return held(current_.buttons, name); }
bool Input::buttonDown(std::string_view name) const {
    return held(current_.buttons, name) && !held(previous_.buttons, name);
}
bool Input::buttonUp(std::string_view name) const {
    return !held(current_.buttons, name) && held(previous_.buttons, name);
}

float Input::axis(std::string_view name) const {
    auto it = current_.axes.find(std::string(name));
    return it == current_.axes.end() ? 0.0f : it->second;
}

bool Input::key(Key k) const { return current_.keys[static_cast<size_t>(k)]; }
bool Input::keyDown(Key k) const { return key(k) && !previous_.keys[static_cast<size_t>(k)]; }
bool Input::keyUp(Key k) const { return !key(k) && previous_.keys[static_cast<size_t>(k)]; }

bool Input::mouseButton(int index) const { return inRange(index) && current_.mouseButtons[static_cast<size_t>(index)]; }
bool Input::mouseButtonDown(int index) const {
    return mouseButton(index) && !previous_.mouseButtons[static_cast<size_t>(index)];
}
bool Input::mouseButtonUp(int index) const {
    // Checks the range itself: mouseButton() is also false for a bad index, so negating it would
    // let that index through to the array.
    return inRange(index) && !current_.mouseButtons[static_cast<size_t>(index)] &&
           previous_.mouseButtons[static_cast<size_t>(index)];
}

void Input::sample() {
    if (source_) source_->poll(next_);
    previous_ = std::move(current_);
    // Copied, not moved, so held input persists until someone changes it. A button set once in
    // next() gives buttonDown() after the first sample and just button() after the second.
    current_ = next_;
}

}  // namespace engine
