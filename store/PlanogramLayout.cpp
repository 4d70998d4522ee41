#include "store/PlanogramLayout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include <fmt/format.h>

#include "codec/EchoText.h"
#include "records/Cents.h"
#include "store/ProductPack.h"
#include "store/SceneNames.h"

namespace store {
namespace {

using engine::Json;

constexpr float kShelfFront = -kShelfDepth / 2;
constexpr float kBoard = 0.03f;         // a board's thickness
constexpr float kPackGap = 0.03f;       // the least room beside each product's facings
constexpr float kPackSetBack = 0.005f;  // packs stand this far behind the shelf edge
constexpr float kHeadroom = 0.02f;      // the least room above a pack under the next board

// The label on the shelf edge: a card on the price channel, the price large and the name above it.
constexpr float kLabelWidth = 0.1f;
constexpr float kLabelHeight = 0.05f;
constexpr float kPriceSize = 0.026f;
constexpr float kNameSize = 0.0105f;

constexpr const char* kFrameColour = "#4a4e57";
constexpr const char* kBoardColour = "#b8bcc4";
constexpr const char* kBackColour = "#dcdde1";
constexpr const char* kChannelColour = "#eef0f2";
constexpr const char* kHeaderColour = "#1b2a41";

Json vec(float x, float y, float z) { return Json::array({x, y, z}); }

Json cube(const std::string& name, Json position, Json scale, const char* colour, bool collider = false) {
    Json components = Json::array({{{"type", "MeshRenderer"}, {"mesh", "Cube"}, {"color", colour}}});
    if (collider) components.push_back({{"type", "BoxCollider"}});
    return {{"name", name}, {"position", std::move(position)}, {"scale", std::move(scale)}, {"components", components}};
}

Json label(const std::string& name, Json position, const std::string& text, float size, const char* colour) {
    return {{"name", name},
            {"position", std::move(position)},
            {"components", Json::array({{{"type", "TextLabel"}, {"text", text}, {"size", size}, {"color", colour}}})}};
}

float runWidth(const PlanogramRow& row) {
    return static_cast<float>(row.facings) * row.size.x + static_cast<float>(row.facings - 1) * kFacingGap;
}

struct Section {
    std::string name;
    int aisle = 1;
    ShelfSide side = ShelfSide::Right;
    std::map<int, std::vector<const PlanogramRow*>> shelves;  // shelf -> its products by position
    float length = 0.0f;
};

std::vector<Section> sectionsOf(const Planogram& planogram, float bay) {
    std::vector<Section> sections;
    for (const PlanogramRow& row : planogram.rows) {
        auto it =
            std::find_if(sections.begin(), sections.end(), [&](const Section& s) { return s.name == row.section; });
        if (it == sections.end()) it = sections.insert(sections.end(), {row.section, row.aisle, row.side, {}, 0.0f});
        it->shelves[row.shelf].push_back(&row);
    }
    for (Section& section : sections) {
        float longest = 0.0f;
        for (auto& [shelf, products] : section.shelves) {
            std::sort(products.begin(), products.end(), [](auto* a, auto* b) { return a->position < b->position; });
            float needed = 0.0f;
            for (const PlanogramRow* product : products) needed += runWidth(*product) + kPackGap;
            longest = std::max(longest, needed);
        }
        section.length = std::max(1.0f, std::ceil(longest / bay - 1e-4f)) * bay;
    }
    return sections;
}

// A collider across the shelf's face, behind the packs, for what samples the gaze on the shelf.
Json gazePlane(float length, const PlanogramLayout& layout) {
    const Json collider = {{"type", "BoxCollider"}, {"size", vec(length, layout.height, 0.01f)}};
    return {{"name", "GazePlane"},
            {"tag", layout.backTag},
            {"position", vec(0, layout.height / 2, 0)},
            {"components", Json::array({collider})}};
}

Json gondola(const Section& section, const PlanogramLayout& layout) {
    const float length = section.length;
    Json parts = Json::array();
    const float plinth = layout.shelves.front() - kBoard;
    if (plinth > 0.02f)
        parts.push_back(
            cube("Base", vec(0, plinth / 2, kShelfFront + 0.03f), vec(length, plinth, 0.02f), kFrameColour));
    parts.push_back(cube("Back", vec(0, layout.height / 2, kShelfDepth / 2 + 0.015f), vec(length, layout.height, 0.03f),
                         kBackColour, true));
    if (!layout.backTag.empty()) parts.push_back(gazePlane(length, layout));
    for (size_t i = 0; i < layout.shelves.size(); ++i) {
        const float top = layout.shelves[i];
        const std::string n = std::to_string(i + 1);
        parts.push_back(cube("Board" + n, vec(0, top - kBoard / 2, 0), vec(length, kBoard, kShelfDepth), kBoardColour));
        parts.push_back(cube("Channel" + n, vec(0, top - kLabelHeight / 2, kShelfFront - 0.006f),
                             vec(length, kLabelHeight, 0.012f), kChannelColour));
    }
    parts.push_back(cube("Top", vec(0, layout.height - kBoard / 2, 0), vec(length, kBoard, kShelfDepth), kFrameColour));
    const float side = length / 2 + kBoard / 2;
    parts.push_back(
        cube("Left", vec(-side, layout.height / 2, 0), vec(kBoard, layout.height, kShelfDepth), kFrameColour, true));
    parts.push_back(
        cube("Right", vec(side, layout.height / 2, 0), vec(kBoard, layout.height, kShelfDepth), kFrameColour, true));
    return {{"name", "Shelf"}, {"children", std::move(parts)}};
}

Json sign(const Section& section, const PlanogramLayout& layout) {
    const float width = std::min(section.length, 1.8f);
    const float y = layout.height + 0.25f;
    Json board = cube("Board", vec(0, 0, 0), vec(width, 0.34f, 0.03f), kHeaderColour);
    const auto named = layout.signs.find(section.name);
    Json text =
        label("Text", vec(0, 0, -0.02f), named == layout.signs.end() ? section.name : named->second, 0.2f, "#ffffffff");
    return {{"name", "Sign"},
            {"position", vec(0, y, kShelfDepth / 2 - 0.05f)},
            {"children", Json::array({board, text})}};
}

Json priceLabel(const PlanogramRow& row, float productZ) {
    const float z = kShelfFront - 0.013f - productZ;
    Json card = cube("Card", vec(0, 0, 0.001f), vec(kLabelWidth, kLabelHeight - 0.006f, 0.002f), "#ffffff");
    Json price = label("Price", vec(0, -0.006f, -0.002f), "", kPriceSize, "#111111ff");
    Json name = label("Name", vec(0, 0.014f, -0.002f), row.name + (row.amount.empty() ? "" : " " + row.amount),
                      kNameSize, "#333333ff");
    // A collider over the card, so that the gaze meets the label instead of the shelf behind it.
    const Json collider = {{"type", "BoxCollider"}, {"size", vec(kLabelWidth, kLabelHeight - 0.006f, 0.004f)}};
    return {{"name", scene_names::kPriceLabel},
            {"position", vec(0, -kLabelHeight / 2, z)},
            {"components", Json::array({collider})},
            {"children", Json::array({card, price, name})}};
}

Json product(const PlanogramRow& row, float x, float shelfTop) {
    const float z = kShelfFront + kPackSetBack + row.size.z / 2;
    Json pack = {
        {"type", "ProductPack"},   {"productName", row.name},        {"brand", row.brand},
        {"amount", row.amount},    {"description", row.description}, {"price", records::centsAmount(row.priceCents)},
        {"packColor", row.colour}, {"labelColor", row.textColour},   {"facings", row.facings},
        {"shelfRow", row.shelf},   {"shelfColumn", row.position}};
    pack["aisle"] = row.aisle;
    pack["side"] = row.side == ShelfSide::Left ? "left" : "right";
    if (!row.image.empty()) pack["packImage"] = std::filesystem::absolute(row.image).string();
    Json collider = {{"type", "BoxCollider"},
                     {"size", vec(runWidth(row), row.size.y, row.size.z)},
                     {"center", vec(0, row.size.y / 2, 0)}};
    return {{"template", "Product"},
            {"name", row.object},
            {"position", vec(x, shelfTop, z)},
            {"components", Json::array({collider, pack})},
            {"children", Json::array({priceLabel(row, z)})}};
}

// The shelf's products with the spare length shared out, or an error for a pack that does not fit.
void addProducts(Json& children, const Section& section, const PlanogramLayout& layout,
                 std::vector<std::string>& errors) {
    for (const auto& [shelf, products] : section.shelves) {
        if (shelf > static_cast<int>(layout.shelves.size())) {
            for (const PlanogramRow* row : products)
                errors.push_back(fmt::format("{}:{}: shelf: the gondola has {} shelves, found \"{}\"",
                                             codec::echo(layout.file.string()), row->line, layout.shelves.size(),
                                             shelf));
            continue;
        }
        const float top = layout.shelves[static_cast<size_t>(shelf - 1)];
        const float ceiling = static_cast<size_t>(shelf) < layout.shelves.size()
                                  ? layout.shelves[static_cast<size_t>(shelf)] - kBoard
                                  : layout.height - kBoard;
        float needed = 0.0f;
        for (const PlanogramRow* row : products) needed += runWidth(*row);
        const float share = (section.length - needed) / static_cast<float>(products.size());
        float x = -section.length / 2;
        for (const PlanogramRow* row : products) {
            if (row->size.y > ceiling - top - kHeadroom)
                errors.push_back(fmt::format("{}:{}: height: {} m does not fit under the shelf above ({:.2f} m)",
                                             codec::echo(layout.file.string()), row->line, row->size.y,
                                             ceiling - top - kHeadroom));
            const float slot = runWidth(*row) + share;
            children.push_back(product(*row, x + slot / 2, top));
            x += slot;
        }
    }
}

// The aisle's floor before the section's shelf, along the shelf's length and across the aisle's width: where
// the participant stands in the section (store/FloorPlace.h).
Json floorPlace(const Section& section, const PlanogramLayout& layout) {
    return {{"name", "FloorPlace"},
            {"position", vec(0, 0, kShelfFront - layout.aisleWidth / 2)},
            {"scale", vec(section.length, 1, layout.aisleWidth)},
            {"components", Json::array({{{"type", "FloorPlace"}, {"place", section.name}}})}};
}

// The ends of a side's run of sections: a display block facing away along the aisle, with the aisle's
// number on it.
Json endCap(const std::string& name, float x, float z, bool west, int aisle, const PlanogramLayout& layout) {
    constexpr float kDepth = 0.5f;  // from the last section's upright outwards; the face is the far end
    const float across = kShelfDepth + 0.06f;
    Json parts = Json::array({cube("Block", vec(0, layout.height / 2, -kDepth / 2), vec(across, layout.height, kDepth),
                                   kFrameColour, true)});
    for (size_t i = 0; i < layout.shelves.size(); ++i)
        parts.push_back(cube("Board" + std::to_string(i + 1), vec(0, layout.shelves[i] - kBoard / 2, -kDepth - 0.1f),
                             vec(across, kBoard, 0.2f), kBoardColour));
    parts.push_back(label("Aisle", vec(0, layout.height - 0.18f, -kDepth - 0.01f), fmt::format("Aisle {}", aisle),
                          0.09f, "#ffffffff"));
    return {{"name", name},
            {"position", vec(x, layout.origin.y, z)},
            {"rotation", vec(0, west ? 90.0f : -90.0f, 0)},
            {"children", std::move(parts)}};
}

float aisleZ(const PlanogramLayout& layout, int aisle) {
    return layout.origin.z - static_cast<float>(aisle - 1) * (layout.aisleWidth + layout.gondolaDepth);
}

}  // namespace

engine::SceneSourceResult planogramObjects(const Planogram& planogram, const PlanogramLayout& layout) {
    engine::SceneSourceResult result;
    result.errors = planogram.errors;
    if (!result.errors.empty()) return result;
    std::map<std::pair<int, ShelfSide>, float> runs;  // how far each side of each aisle is filled
    Json sections = Json::array();
    for (const Section& section : sectionsOf(planogram, layout.bay)) {
        float& start = runs[{section.aisle, section.side}];
        const bool right = section.side == ShelfSide::Right;
        const float x = layout.origin.x + start + section.length / 2;
        const float z = aisleZ(layout, section.aisle) + (right ? -1.0f : 1.0f) * (layout.aisleWidth / 2 - kShelfFront);
        start += section.length;
        Json children = Json::array({gondola(section, layout), sign(section, layout), floorPlace(section, layout)});
        addProducts(children, section, layout, result.errors);
        sections.push_back({{"template", "Section"},
                            {"name", section.name},
                            {"position", vec(x, layout.origin.y, z)},
                            {"rotation", vec(0, right ? 180.0f : 0.0f, 0)},
                            {"children", std::move(children)}});
    }
    for (const auto& [side, length] : runs) {
        const bool right = side.second == ShelfSide::Right;
        const float z = aisleZ(layout, side.first) + (right ? -1.0f : 1.0f) * (layout.aisleWidth / 2 - kShelfFront);
        const std::string name = fmt::format("EndCap{}{}", side.first, right ? "Right" : "Left");
        sections.push_back(endCap(name + "Start", layout.origin.x - kBoard, z, true, side.first, layout));
        sections.push_back(endCap(name + "End", layout.origin.x + length + kBoard, z, false, side.first, layout));
    }
    if (!result.errors.empty()) return result;
    Json shelves = {{"name", "Shelves"}, {"children", std::move(sections)}};
    // The sections stand where an unturned store has them; the root turns them all about the origin.
    if (layout.aisleHeading != 90.0f) {
        const engine::Quat turn = engine::quatFromEuler({0.0f, layout.aisleHeading - 90.0f, 0.0f});
        const engine::Vec3 at = layout.origin - turn * layout.origin;
        shelves["position"] = vec(at.x, at.y, at.z);
        shelves["rotation"] = vec(0, layout.aisleHeading - 90.0f, 0);
    }
    result.objects.push_back(std::move(shelves));
    return result;
}

}  // namespace store
