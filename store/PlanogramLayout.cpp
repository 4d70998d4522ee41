#include "store/PlanogramLayout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include <fmt/format.h>

#include "codec/EchoText.h"
#include "records/Cents.h"
#include "store/PriceText.h"
#include "store/ProductPack.h"
#include "store/SceneNames.h"
#include "store/ShopLocale.h"
#include "store/UnitPrice.h"

namespace store {
namespace {

using engine::Json;

constexpr float kShelfFront = -kShelfDepth / 2;
constexpr float kBoard = 0.03f;         // a board's thickness
constexpr float kPackGap = 0.03f;       // the least room beside each product's facings
constexpr float kPackSetBack = 0.005f;  // packs stand this far behind the shelf edge
constexpr float kHeadroom = 0.02f;      // the least room above a pack under the next board

// The label on the shelf edge: a card on the price channel, the price large, the name above it and the unit
// price below; a promoted product's card is yellow, with a red tab below it carrying the promotion and the old
// price. Sized to be read from 1.5 m: the price is about 20 pixels high in a 1920 x 1080 view there, the
// smaller lines about 8.
constexpr float kLabelWidth = 0.16f;
constexpr float kLabelHeight = 0.07f;
constexpr float kPriceSize = 0.032f;
constexpr float kNameSize = 0.0135f;
constexpr float kUnitPriceSize = 0.0135f;
constexpr float kTabHeight = 0.03f;
constexpr float kTabTextSize = 0.016f;

constexpr const char* kFrameColour = "#4a4e57";
constexpr const char* kBoardColour = "#b8bcc4";
constexpr const char* kBackColour = "#dcdde1";
constexpr const char* kChannelColour = "#eef0f2";
constexpr const char* kHeaderColour = "#1b2a41";
constexpr const char* kPromotionColour = "#c8102e";
constexpr const char* kChillerColour = "#e9edf0";      // an open chiller's white enamel
constexpr const char* kChillerBackColour = "#cfe0ea";  // its cold-blue back
constexpr const char* kGrilleColour = "#30363d";
constexpr float kCanopyReach = 0.12f;  // how far a chiller's canopy stands out over the shelf fronts
constexpr size_t kPosterLines = 4;     // offers on an end cap's poster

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

// Gaps lie between packs only, so three facings of 0.1 m take 0.3 m and two gaps. Section length,
// slot and collider all rest on this width and must agree.
float runWidth(const PlanogramRow& row) {
    return static_cast<float>(row.facings) * row.size.x + static_cast<float>(row.facings - 1) * kFacingGap;
}

struct Section {
    std::string name;
    int aisle = 1;
    ShelfSide side = ShelfSide::Right;
    // Points into the planogram's rows, which must stay in place while the section is used.
    std::map<int, std::vector<const PlanogramRow*>> shelves;  // shelf -> its products by position
    float length = 0.0f;
};

// Sections come out in the order they first appear, and their rows need not be adjacent. Aisle and
// side come from the first row, which holds for the rest because the parser refuses a section in
// two places.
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
            // Positions only set the order: 1, 2 and 9 stand as close together as 1, 2 and 3.
            std::sort(products.begin(), products.end(), [](auto* a, auto* b) { return a->position < b->position; });
            float needed = 0.0f;
            for (const PlanogramRow* product : products) needed += runWidth(*product) + kPackGap;
            longest = std::max(longest, needed);
        }
        // Rounds up to whole bays, at least one: with a bay of 1 m, 2.3 m of products takes 3 m.
        // The small allowance keeps a float excess such as 2.00005 bays from adding another. The
        // bay must be above zero.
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

// An open chiller's own parts: a canopy over the shelves with a light strip under its front edge, and a
// grille along the foot where the cold air comes back.
void addChillerParts(Json& parts, float length, const PlanogramLayout& layout) {
    const float canopyDepth = kShelfDepth + kCanopyReach;
    const float canopyZ = kShelfDepth / 2 - canopyDepth / 2;
    parts.push_back(cube("Canopy", vec(0, layout.height + 0.06f, canopyZ), vec(length + 2 * kBoard, 0.12f, canopyDepth),
                         kChillerColour));
    Json light = cube("Light", vec(0, layout.height - 0.005f, kShelfFront - kCanopyReach + 0.04f),
                      vec(length, 0.012f, 0.05f), "#ffffff");
    light["components"][0]["shader"] = "unlit_color";
    parts.push_back(std::move(light));
    const float foot = std::min(0.12f, layout.shelves.front() - kBoard);
    if (foot > 0.02f)
        parts.push_back(
            cube("Grille", vec(0, foot / 2, kShelfFront + 0.015f), vec(length, foot, 0.01f), kGrilleColour));
}

Json gondola(const Section& section, const PlanogramLayout& layout) {
    const float length = section.length;
    const bool chilled = layout.chilled.contains(section.name);
    const char* frame = chilled ? kChillerColour : kFrameColour;
    Json parts = Json::array();
    const float plinth = layout.shelves.front() - kBoard;
    if (plinth > 0.02f)
        parts.push_back(cube("Base", vec(0, plinth / 2, kShelfFront + 0.03f), vec(length, plinth, 0.02f), frame));
    if (chilled) addChillerParts(parts, length, layout);
    parts.push_back(cube("Back", vec(0, layout.height / 2, kShelfDepth / 2 + 0.015f), vec(length, layout.height, 0.03f),
                         chilled ? kChillerBackColour : kBackColour, true));
    if (!layout.backTag.empty()) parts.push_back(gazePlane(length, layout));
    for (size_t i = 0; i < layout.shelves.size(); ++i) {
        const float top = layout.shelves[i];
        const std::string n = std::to_string(i + 1);
        parts.push_back(cube("Board" + n, vec(0, top - kBoard / 2, 0), vec(length, kBoard, kShelfDepth), kBoardColour));
        parts.push_back(cube("Channel" + n, vec(0, top - kLabelHeight / 2, kShelfFront - 0.006f),
                             vec(length, kLabelHeight, 0.012f), kChannelColour));
    }
    parts.push_back(cube("Top", vec(0, layout.height - kBoard / 2, 0), vec(length, kBoard, kShelfDepth), frame));
    const float side = length / 2 + kBoard / 2;
    parts.push_back(
        cube("Left", vec(-side, layout.height / 2, 0), vec(kBoard, layout.height, kShelfDepth), frame, true));
    parts.push_back(
        cube("Right", vec(side, layout.height / 2, 0), vec(kBoard, layout.height, kShelfDepth), frame, true));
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

// The promotion tab under a label: the promotion and the old price, when the planogram gives either.
Json promotionTab(const PlanogramRow& row, const std::locale& money) {
    std::string text = row.promotion;
    if (row.oldPriceCents > 0) text += (text.empty() ? "" : "  ") + oldPriceText(row.oldPriceCents, money);
    const float y = -kLabelHeight / 2 - kTabHeight / 2 + 0.003f;
    Json tab = cube("Tab", vec(0, y, 0.0015f), vec(kLabelWidth, kTabHeight, 0.002f), kPromotionColour);
    Json words = label("Promotion", vec(0, y, -0.002f), text, kTabTextSize, "#ffffffff");
    return {{"name", "Promotion"}, {"children", Json::array({tab, words})}};
}

Json priceLabel(const PlanogramRow& row, float productZ, const std::locale& money) {
    const float z = kShelfFront - 0.013f - productZ;
    const bool promoted = !row.promotion.empty() || row.oldPriceCents > 0;
    const float cardHeight = kLabelHeight - 0.006f;
    Json card = cube("Card", vec(0, 0, 0.001f), vec(kLabelWidth, cardHeight, 0.002f), promoted ? "#ffd23c" : "#ffffff");
    Json price = label("Price", vec(0, -0.001f, -0.002f), "", kPriceSize, "#111111ff");
    Json name = label("Name", vec(0, 0.0215f, -0.002f), row.name + (row.amount.empty() ? "" : " " + row.amount),
                      kNameSize, "#333333ff");
    Json children = Json::array({card, price, name});
    if (const std::string perUnit = unitPriceText(row, money); !perUnit.empty())
        children.push_back(label("UnitPrice", vec(0, -0.0235f, -0.002f), perUnit, kUnitPriceSize, "#333333ff"));
    if (promoted) children.push_back(promotionTab(row, money));
    // A collider over the card, so that the gaze meets the label instead of the shelf behind it.
    const Json collider = {{"type", "BoxCollider"}, {"size", vec(kLabelWidth, cardHeight, 0.004f)}};
    return {{"name", scene_names::kPriceLabel},
            {"position", vec(0, -kLabelHeight / 2, z)},
            {"components", Json::array({collider})},
            {"children", std::move(children)}};
}

Json product(const PlanogramRow& row, float x, float shelfTop, const PlanogramLayout& layout) {
    const float z = kShelfFront + kPackSetBack + row.size.z / 2;
    Json pack = {
        {"type", "ProductPack"},   {"productName", row.name},        {"brand", row.brand},
        {"amount", row.amount},    {"description", row.description}, {"price", records::centsAmount(row.priceCents)},
        {"packColor", row.colour}, {"labelColor", row.textColour},   {"facings", row.facings},
        {"kind", row.kind},        {"shelfRow", row.shelf},          {"shelfColumn", row.position},
        {"locale", layout.locale}};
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
            {"children", Json::array({priceLabel(row, z, shopLocale(layout.locale).value_or(std::locale()))})}};
}

// The shelf's products packed in the middle of the row, or an error for a pack that does not fit.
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
        // Packed as a planogram packs them: kPackGap between products, the spare length shared by the row's ends.
        float packed = kPackGap * static_cast<float>(products.size() - 1);
        for (const PlanogramRow* row : products) packed += runWidth(*row);
        float x = -packed / 2;
        for (const PlanogramRow* row : products) {
            if (row->size.y > ceiling - top - kHeadroom)
                errors.push_back(fmt::format("{}:{}: height: {} m does not fit under the shelf above ({:.2f} m)",
                                             codec::echo(layout.file.string()), row->line, row->size.y,
                                             ceiling - top - kHeadroom));
            children.push_back(product(*row, x + runWidth(*row) / 2, top, layout));
            x += runWidth(*row) + kPackGap;
        }
    }
}

// The aisle's floor before the section's shelf, along the shelf's length and across the aisle's width, or
// its near half when the aisle's other side is stocked too: where the participant stands in the section
// (store/FloorPlace.h).
Json floorPlace(const Section& section, const PlanogramLayout& layout, bool twoSided) {
    const float across = twoSided ? layout.aisleWidth / 2 : layout.aisleWidth;
    return {{"name", "FloorPlace"},
            {"position", vec(0, 0, kShelfFront - across / 2)},
            {"scale", vec(section.length, 1, across)},
            {"components", Json::array({{{"type", "FloorPlace"}, {"place", section.name}}})}};
}

// The offers of a side's products as an end cap's poster says them: one line each, the first kPosterLines.
std::string posterText(const std::vector<const PlanogramRow*>& offers, const std::locale& money) {
    std::string text = "Offers";
    for (size_t i = 0; i < std::min(offers.size(), kPosterLines); ++i) {
        const PlanogramRow& row = *offers[i];
        const std::string tag = row.promotion.empty() ? oldPriceText(row.oldPriceCents, money) : row.promotion;
        text += fmt::format("\n{}: {} {}", tag, row.name,
                            currencyText(static_cast<float>(records::centsAmount(row.priceCents)), money));
    }
    return text;
}

// The ends of a side's run of sections: a display block facing away along the aisle, with the aisle's
// number on it, and a poster of the side's offers when it has any.
Json endCap(const std::string& name, float x, float z, bool west, int aisle, const PlanogramLayout& layout,
            const std::vector<const PlanogramRow*>& offers) {
    constexpr float kDepth = 0.5f;  // from the last section's upright outwards; the face is the far end
    const float across = kShelfDepth + 0.06f;
    Json parts = Json::array({cube("Block", vec(0, layout.height / 2, -kDepth / 2), vec(across, layout.height, kDepth),
                                   kFrameColour, true)});
    for (size_t i = 0; i < layout.shelves.size(); ++i)
        parts.push_back(cube("Board" + std::to_string(i + 1), vec(0, layout.shelves[i] - kBoard / 2, -kDepth - 0.1f),
                             vec(across, kBoard, 0.2f), kBoardColour));
    parts.push_back(label("Aisle", vec(0, layout.height - 0.18f, -kDepth - 0.01f), fmt::format("Aisle {}", aisle),
                          0.09f, "#ffffffff"));
    if (!offers.empty()) {
        const float y = (layout.shelves.back() + layout.height - 0.3f) / 2;
        const float high = layout.height - 0.3f - layout.shelves.back() - 0.04f;
        Json poster = cube("Board", vec(0, 0, 0), vec(across - 0.04f, high, 0.01f), kPromotionColour);
        Json words = label("Text", vec(0, 0, -0.01f),
                           posterText(offers, shopLocale(layout.locale).value_or(std::locale())), 0.022f, "#ffffffff");
        parts.push_back({{"name", "Offers"},
                         {"position", vec(0, y, -kDepth - 0.005f)},
                         {"children", Json::array({poster, words})}});
    }
    return {{"name", name},
            {"position", vec(x, layout.origin.y, z)},
            {"rotation", vec(0, west ? 90.0f : -90.0f, 0)},
            {"children", std::move(parts)}};
}

// Aisle 1 lies at the origin and later ones towards -z: with aisles 2 m wide and a gondola depth
// of 1 m, aisle 3 is 6 m away.
float aisleZ(const PlanogramLayout& layout, int aisle) {
    return layout.origin.z - static_cast<float>(aisle - 1) * (layout.aisleWidth + layout.gondolaDepth);
}

}  // namespace

engine::SceneSourceResult planogramObjects(const Planogram& planogram, const PlanogramLayout& layout) {
    engine::SceneSourceResult result;
    result.errors = planogram.errors;
    if (!result.errors.empty()) return result;
    std::map<std::pair<int, ShelfSide>, float> runs;  // how far each side of each aisle is filled
    std::map<int, std::set<ShelfSide>> stocked;       // the sides of each aisle that have products
    for (const PlanogramRow& row : planogram.rows) stocked[row.aisle].insert(row.side);
    Json sections = Json::array();
    for (const Section& section : sectionsOf(planogram, layout.bay)) {
        float& start = runs[{section.aisle, section.side}];
        const bool right = section.side == ShelfSide::Right;
        const float x = layout.origin.x + start + section.length / 2;
        const float z = aisleZ(layout, section.aisle) + (right ? -1.0f : 1.0f) * (layout.aisleWidth / 2 - kShelfFront);
        start += section.length;
        Json children = Json::array({gondola(section, layout), sign(section, layout),
                                     floorPlace(section, layout, stocked[section.aisle].size() == 2)});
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
        std::vector<const PlanogramRow*> offers;
        for (const PlanogramRow& row : planogram.rows)
            if (row.aisle == side.first && row.side == side.second && (!row.promotion.empty() || row.oldPriceCents > 0))
                offers.push_back(&row);
        sections.push_back(endCap(name + "Start", layout.origin.x - kBoard, z, true, side.first, layout, offers));
        sections.push_back(
            endCap(name + "End", layout.origin.x + length + kBoard, z, false, side.first, layout, offers));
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
