#pragma once
// The highlight of a gaze target: the colour of the own material instance of the renderer on the
// target's object. A product whose pack is shown by a renderer of its own (ProductPack::pack) has only
// a thin frame round the pack's front on that renderer: it is drawn while the product is looked at, so
// the idle colour does not paint a mark on every pack.

#include "engine/Color.h"

namespace engine {
class Component;
}

namespace store {

// Sets "_Color" of the own material of the MeshRenderer beside `target`; false when there is none.
bool setHighlight(const engine::Component& target, const engine::Color& color);
// A product's highlight: green while gazed at, red otherwise (setHighlight), and the frame, where the
// product has one, drawn only while gazed at.
void setProductHighlight(const engine::Component& target, bool gazedAt);

}  // namespace store
