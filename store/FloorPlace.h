#pragma once
// A place on the floor where a visit's record counts the participant's time (samples.csv's `place`): the
// square of the object's own x and z from -0.5 to 0.5 at any height, so the object's scale sets the
// place's size and its turn the place's. The planogram layout lays one before each section's shelf,
// named after the section (store/PlanogramLayout.h); a scene names its till's records::kTillPlace.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "engine/Ref.h"

namespace engine {
class Scene;
}

namespace store {

class FloorPlace : public engine::Component {
public:
    std::string place;  // the name the record gives it

    bool holds(const engine::Vec3& world) const;  // whether the point stands over the place
};

std::vector<engine::Ref<FloorPlace>> floorPlaces(const engine::Scene& scene);  // active or not, in scene order
// The place of the first of those that holds the point; empty in none.
std::string placeAt(const std::vector<engine::Ref<FloorPlace>>& places, const engine::Vec3& world);

}  // namespace store
