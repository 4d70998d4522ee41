#pragma once
// A visit's cart record across scenes: the record hears the first cart of the running scene, active or
// not, from now on, going on from the cart of an earlier scene, so that a visit through two stores keeps
// the samples and cart events of both. No cart saves a point file of its own: the visit writes one
// points.txt of every cart's samples at its end.

#include <memory>

#include "session/visit/CartRecord.h"

namespace engine {
class World;
}

namespace session {

// Called when the visit starts and whenever it enters a scene; a scene without a cart keeps `record`.
void followCarts(engine::World& world, std::unique_ptr<CartRecord>& record);

}  // namespace session
