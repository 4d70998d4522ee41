#pragma once
// A visit's cart record across scenes: every cart of the running scene, active or not, saves its samples
// into the results folder, and the record hears the first of them from now on, going on from the cart of
// an earlier scene, so that a visit through two stores keeps the samples and cart events of both.

#include <filesystem>
#include <memory>

#include "session/visit/CartRecord.h"

namespace engine {
class World;
}

namespace session {

// Called when the visit starts and whenever it enters a scene; a scene without a cart keeps `record`.
void followCarts(engine::World& world, const std::filesystem::path& folder, std::unique_ptr<CartRecord>& record);

}  // namespace session
