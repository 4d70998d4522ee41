#pragma once
// How the till's placement marker moves on after each item put on the till: rows of three, each a
// translation in the marker's own axes. In shelf mode a row runs along -x and the rows follow along
// -z; in store mode, where the till stands turned, a row runs along -z and the rows follow along -x.
// The till has no bounding volume and no layers.

#include "engine/Transform.h"

namespace store {

struct TillSteps {
    float incCashX = 0.0f;  // along a row
    float incCashZ = 0.0f;  // from one row to the next
};

// Moves the marker on after the `placed`-th item (counting from 1) was put where it stood.
void stepTill(engine::Transform& marker, int placed, const TillSteps& steps, bool shelfMode);

}  // namespace store
