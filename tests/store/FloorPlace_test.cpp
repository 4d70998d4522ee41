#include "store/FloorPlace.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/render/RenderTypes.h"
#include "store/StoreTypes.h"
#include "tests/ScratchFolder.h"

namespace {

// A turned store (the aisles run along -z from the origin, 2 m wide, 3 m apart) with the milk on aisle 1's
// right side and the bread on aisle 2's left, each one 2 m bay long, and a till place of its own size.
constexpr const char* kPlanogram =
    "section,aisle,side,shelf,position,facings,brand,name,amount,price,kind,width,height,depth,colour\n"
    "Milk,1,right,1,1,3,Dairy Hill,Whole Milk,1 L,1.29,box,0.09,0.24,0.09,#1f5fb4\n"
    "Bread,2,left,1,1,2,Bakehouse,White Loaf,800 g,1.10,box,0.12,0.12,0.25,#d9b36c\n";
constexpr const char* kScene = R"({
  "templates": {"Product": {"components": [{"type": "MeshRenderer"}]}, "Section": {}},
  "planogram": {"file": "Places.csv", "origin": [0, 0, 0], "aisleWidth": 2.0, "gondolaDepth": 1.0, "bay": 2.0,
                "shelves": [0.3, 0.75], "height": 1.1, "aisleHeading": 180},
  "objects": [{"name": "Till", "position": [5, 0, 5], "rotation": [0, 90, 0], "scale": [2, 0.01, 1],
               "components": [{"type": "FloorPlace", "place": "till"}]}]
})";

// The places of the scene built from the planogram and scene texts.
std::vector<engine::Ref<store::FloorPlace>> loadPlaces(engine::World& world, const ScratchFolder& scratch,
                                                       const std::string& planogram, const std::string& scene) {
    std::ofstream(scratch.path() / "Places.csv") << planogram;
    std::ofstream(scratch.path() / "Places.json") << scene;
    engine::registerEngineTypes(world.types());
    engine::render::registerRenderTypes(world.types());
    store::registerStoreTypes(world.types());
    EXPECT_TRUE(world.scenes().loadScene((scratch.path() / "Places.json").string()));
    return store::floorPlaces(world.scene());
}

TEST(FloorPlace, EachSectionsPlaceIsTheAisleBeforeItsShelfAndTurnsWithTheStore) {
    ScratchFolder scratch("floor-places");
    engine::World world{{.consoleLog = false}};
    const std::vector<engine::Ref<store::FloorPlace>> places = loadPlaces(world, scratch, kPlanogram, kScene);
    ASSERT_EQ(places.size(), 3u);

    // Unturned, the milk's aisle floor is x 0..2, z -1..1 and the bread's x 0..2, z -4..-2; the heading
    // of 180 takes (x, z) to (z, -x).
    const std::vector<std::pair<engine::Vec3, std::string>> cases{
        {{0.0f, 1.7f, -1.0f}, "Milk"},                                // the aisle's middle, at head height
        {{0.95f, 0.0f, -0.1f}, "Milk"},                               // the aisle's far side, by the section's start
        {{-0.95f, 0.0f, -1.9f}, "Milk"},                              // before the shelf, by the section's end
        {{-3.0f, 1.7f, -1.0f}, "Bread"}, {{-1.5f, 1.7f, -1.0f}, ""},  // over the gondolas between the aisles
        {{0.0f, 1.7f, 0.5f}, ""},                                     // before the aisle's start
        {{0.0f, 1.7f, -2.5f}, ""},                                    // past the section's end
        {{5.4f, 0.0f, 5.9f}, "till"},  // the till's place is its object's scaled, turned square
        {{5.9f, 0.0f, 5.4f}, ""},
    };
    for (const auto& [at, place] : cases)
        EXPECT_EQ(store::placeAt(places, at), place) << at.x << " " << at.y << " " << at.z;
}

TEST(FloorPlace, EachSideOfAnAisleStockedOnBothSidesHasItsHalfOfTheFloor) {
    ScratchFolder scratch("floor-places-two-sided");
    engine::World world{{.consoleLog = false}};
    const std::string planogram =
        std::string(kPlanogram) +
        "Eggs,1,left,1,1,2,Green Pasture,Free Range Eggs,6 pack,1.85,box,0.16,0.07,0.1,#a1887f\n";
    std::string scene = kScene;
    scene.replace(scene.find("\"aisleHeading\": 180"), 19, "\"aisleHeading\": 90");
    const std::vector<engine::Ref<store::FloorPlace>> places = loadPlaces(world, scratch, planogram, scene);
    ASSERT_EQ(places.size(), 4u);

    // Unturned, aisle 1 runs along +x over z -1..1: the milk's right side holds z -1..0, the eggs' left z 0..1;
    // aisle 2, stocked on its left only, keeps its whole width.
    const std::vector<std::pair<engine::Vec3, std::string>> cases{
        {{1.0f, 1.7f, -0.9f}, "Milk"},  {{1.0f, 1.7f, -0.05f}, "Milk"},  // the right half, up to the centre line
        {{1.0f, 1.7f, 0.05f}, "Eggs"},  {{1.0f, 1.7f, 0.9f}, "Eggs"},    // the left half
        {{1.0f, 1.7f, -3.9f}, "Bread"}, {{1.0f, 1.7f, -2.1f}, "Bread"},
    };
    for (const auto& [at, place] : cases)
        EXPECT_EQ(store::placeAt(places, at), place) << at.x << " " << at.y << " " << at.z;
}

}  // namespace
