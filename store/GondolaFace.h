#pragma once
// The faces of a store's gondolas, for pictures of the shelves and of where the gaze met them: one per
// section that a planogram built under "Shelves" (PlanogramLayout.h), its front as the shopper in the aisle
// faces it, from the floor to the gondola's top and along the section's length. A gaze hit on anything
// below the section's object belongs to its face; its place on the face is the hit seen straight on.

#include <string>
#include <vector>

#include "engine/MathTypes.h"

namespace engine {
class Scene;
}

namespace store {

struct GondolaFace {
    std::string name;                      // the section's name
    std::string path;                      // its object's path, "Shelves/Milk"
    engine::Vec3 origin{0.0f};             // the face's bottom-left corner as one faces it, in the world
    engine::Vec3 right{1.0f, 0.0f, 0.0f};  // unit: along the face, to the right as one faces it
    engine::Vec3 up{0.0f, 1.0f, 0.0f};     // unit: up the face
    float width = 0.0f;                    // metres
    float height = 0.0f;

    // Unit, out of the face towards the aisle: in the world's left-handed frame, right × up points into it.
    engine::Vec3 normal() const { return glm::cross(up, right); }
    engine::Vec3 centre() const { return origin + 0.5f * (width * right + height * up); }
};

std::vector<GondolaFace> gondolaFaces(const engine::Scene& scene);  // in scene order; none without "Shelves"

}  // namespace store
