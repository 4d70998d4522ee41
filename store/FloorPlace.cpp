/*
 * Tells which named floor square a world point stands over: floorPlaces gathers the squares and
 * placeAt tests them in that order.
 */
#include "store/FloorPlace.h"

#include <cmath>

#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace store {

bool FloorPlace::holds(const engine::Vec3& world) const {
    // Local space already divides out scale and turn: at an x scale of 2, a point 0.9 m off centre
    // along x becomes 0.45, inside.
    const engine::Vec3 local = object().transform().inverseTransformPoint(world);
    return std::abs(local.x) <= 0.5f && std::abs(local.z) <= 0.5f;
}

std::vector<engine::Ref<FloorPlace>> floorPlaces(const engine::Scene& scene) {
    std::vector<engine::Ref<FloorPlace>> places;
    for (const engine::SceneObject* root : scene.roots())
        for (FloorPlace* place : root->getComponentsInChildren<FloorPlace>(true)) places.emplace_back(place);
    return places;
}

std::string placeAt(const std::vector<engine::Ref<FloorPlace>>& places, const engine::Vec3& world) {
    // Where places overlap, the first wins; a place that is gone is skipped.
    for (const engine::Ref<FloorPlace>& place : places)
        if (place && place->holds(world)) return place->place;
    return {};
}

}  // namespace store
