#pragma once
// Builds the shelves of a store from a planogram: the object descriptions a scene loads under the
// root "Shelves", one object per section (named after it, from the scene's "Section" template) with
// its gondola, its sign and its products (from the scene's "Product" template).
//
// Aisles run along +x from `origin`, aisle 1 first, each `aisleWidth` between its shelf fronts and
// `aisleWidth` + `gondolaDepth` from the next one towards -z; with another `aisleHeading` the whole store
// is turned about `origin` so that the aisles run that way (the directions below turn with it). The sections of one
// side of an aisle stand in a row from its start, in the order the planogram first names them, each as long as its
// fullest shelf needs, rounded up to whole bays. A right-side section faces +z, a left-side one -z.
// Within a shelf row the products stand in the order of their positions, left to right as one faces
// them, packed as a planogram packs them: kPackGap (3 cm) between two products and kFacingGap between two
// facings of one, the length the row does not need left in equal parts at its two ends. Each side's row of
// sections ends in an end cap at both ends ("EndCap<aisle><Left|Right><Start|End>"), facing away
// along the aisle, with the aisle's number and, when the side's products have promotions or old prices, a red
// poster of its offers ("Offers/Text": "Offers", then up to four lines "-15%: Semi-Skimmed Milk £1.19").
//
// A chilled section's gondola is an open chiller: white enamel for the frame, a cold-blue back, a canopy over
// the top with a light strip under its front ("Shelf/Canopy", "Shelf/Light") and a grille along the foot.
//
// Each section holds its floor place ("FloorPlace", store/FloorPlace.h) named after it: the aisle's floor
// before its shelf, as long as the section and as wide as the aisle; in an aisle stocked on both sides, as wide
// as half the aisle, so that each side's place ends at the aisle's centre line.
//
// Every product carries its planogram values on its ProductPack (texts, price, colours, facings,
// section, aisle, side, shelf and position, the layout's locale) and a price label on the shelf edge below it
// ("PriceLabel"), with a collider over its card for the gaze to meet: "Name" (name and amount), "Price" (set
// by the ProductPack), "UnitPrice" when the planogram gives the content ("£2.58 per kg", UnitPrice.h), and
// for a promotion or an old price a yellow card with a red tab below ("Promotion": "-20%  was £1.59").

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/MathTypes.h"
#include "engine/SceneSource.h"
#include "store/Planogram.h"

namespace store {

// A shelf board, front to back: a section's gondola stands across its object's origin, its shelves' front
// edges kShelfDepth / 2 before it (towards local -z), and its back board "Shelf/Back" spans the section's
// length and the gondola's height (its local scale's x and y).
inline constexpr float kShelfDepth = 0.44f;

struct PlanogramLayout {
    std::filesystem::path file;                       // the planogram
    engine::Vec3 origin{0.0f, 0.0f, 0.0f};            // the start of aisle 1's centre line
    float aisleWidth = 2.4f;                          // metres between the shelf fronts of an aisle
    float gondolaDepth = 1.0f;                        // metres between the fronts of two sides back to back
    float bay = 1.25f;                                // sections are whole bays long
    std::vector<float> shelves{0.15f, 0.65f, 1.15f};  // the heights of the shelf rows' tops, row 1 first
    float height = 1.8f;                              // the gondola's top
    float aisleHeading = 90.0f;  // the way the aisles run, as a yaw in degrees: 90 is +x, 180 is -z
    std::string backTag;         // if set, a collider with this tag across each shelf's face behind the packs
    std::map<std::string, std::string> signs;  // a section's sign text when it is not the section's name
    std::string locale;             // the money format of the prices (ShopLocale.h); empty: the environment's
    std::set<std::string> chilled;  // the sections in open chillers: white, a cold-blue back, a lit canopy
};

// The root object "Shelves" with every section, or the faults of rows that do not fit the layout.
engine::SceneSourceResult planogramObjects(const Planogram& planogram, const PlanogramLayout& layout);

}  // namespace store
