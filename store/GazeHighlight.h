#pragma once
// The highlight of a gaze target: the colour of the own material instance of the renderer on the
// target's object.

#include "engine/Color.h"

namespace engine {
class Component;
}

namespace store {

// Sets "_Color" of the own material of the MeshRenderer beside `target`; false when there is none.
bool setHighlight(const engine::Component& target, const engine::Color& color);

}  // namespace store
