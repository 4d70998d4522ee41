#pragma once
// A control the operator holds down: a keyboard key, a mouse button, or none. Scene files name keys as the
// capture keys are named ("P", "F1", "Alpha1"), the mouse buttons by the engine's button index: "Mouse0" left,
// "Mouse1" right, "Mouse2" middle; and "None" for no control.

#include "engine/Input.h"

namespace QuorToolKit {

struct HoldKey {
    static constexpr int NoMouseButton = -1;

    engine::Key key = engine::Key::Unknown;  // a keyboard key; Unknown for a mouse button or none
    int mouseButton = NoMouseButton;         // 0 left, 1 right, 2 middle; NoMouseButton for a key or none

    static HoldKey mouse(int button) { return {engine::Key::Unknown, button}; }  // a mouse button
    bool none() const { return key == engine::Key::Unknown && mouseButton == NoMouseButton; }
    bool held(const engine::Input& input) const;  // held in this frame; never for none
    bool operator==(const HoldKey&) const = default;
};

}  // namespace QuorToolKit
