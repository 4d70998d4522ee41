#pragma once
// The gondola faces of a store: one per side of an aisle, what a shopper faces walking down that side. The
// sections a planogram built under "Shelves" (PlanogramLayout.h), and any section standing there with a
// "Shelf/Back", make one face where they stand in one plane and face one way, as the sections of one side
// of an aisle do; the face spans them from the floor to the gondola's top and from its leftmost section's
// left end to its rightmost's right end as one faces it. A gaze hit on anything below one of its sections
// belongs to the face; its place on the face is the hit seen straight on.
//
// A face is named after the aisle and side its packs carry from the planogram, "aisle-1-left"; a face
// whose packs carry none is "faceN", N counting such faces from 1 in the order met. A name met twice
// takes -2, -3, ... The areas of interest (study/AoiRegistry.h) and the shelf heatmaps
// (session/visit/ShelfFaces.h) both take their faces from here.

#include <string>
#include <vector>

#include "engine/MathTypes.h"

namespace engine {
class Scene;
}

namespace store {

struct GondolaFace {
    std::string name;                      // "aisle-1-left"
    std::vector<std::string> sections;     // its sections' object paths, left to right as one faces it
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
