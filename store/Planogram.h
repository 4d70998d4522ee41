#pragma once
// A planogram: a store's assortment and where each product stands, as a CSV table a researcher
// edits in a spreadsheet. The first line names the columns, in any order; every other line is one
// product. Columns (required unless marked optional):
//   section      the section's name: its object under Shelves, its sign
//   aisle        the aisle it stands in, from 1
//   side         left or right: the aisle's side, as one walks the aisle from its start
//   shelf        the shelf row, from 1 at the bottom
//   position     the place in the row, from 1 at the left as one faces the shelf
//   facings      how many packs stand side by side, from 1
//   brand, name, amount    the pack's texts ("Dairy Hill", "Whole Milk", "1 L")
//   price        the price, a number with '.' and at most two decimals ("1.29")
//   kind         the pack's shape: box, tray, can, jar, bottle or bag (PackShape.h)
//   width, height, depth   one pack's size in metres
//   colour       the pack's colour, #rrggbb
//   text_colour  optional: the colour of the pack's text, #rrggbb; white when empty
//   image        optional: a PNG or JPEG file shown on the pack's front, relative to the planogram's folder
//   object       optional: the product's object name; the name without spaces and punctuation when empty
//   description  optional: a short line for the product's information picture
//   unit_quantity, unit    optional, both or neither: the pack's content for the label's unit price, a number
//                above 0 and one of g, kg, ml, cl, l (priced per kg or l) or piece (priced per piece): 500, g
//   promotion    optional: a promotion tag on the label ("2 for 1", "-20%")
//   old_price    optional: the price before the promotion, written as price; the label says "was £1.59"
// A bad line is one message "<file>:<line>: <column>: <why>", and the planogram is not used.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/MathTypes.h"

namespace store {

enum class ShelfSide { Left, Right };

struct PlanogramRow {
    int line = 0;  // in the file, for messages
    std::string section;
    int aisle = 1;
    ShelfSide side = ShelfSide::Right;
    int shelf = 1;
    int position = 1;
    int facings = 1;
    std::string brand;
    std::string name;
    std::string amount;
    std::int64_t priceCents = 0;
    std::string kind = "box";
    engine::Vec3 size{0.1f, 0.2f, 0.1f};  // one pack, metres
    std::string colour;                   // "#rrggbb"
    std::string textColour = "#ffffff";
    std::filesystem::path image;  // empty, or the file (resolved against the planogram's folder)
    std::string object;
    std::string description;
    double unitQuantity = 0.0;  // with unit: the content the unit price is worked out from; 0: no unit price
    std::string unit;
    std::string promotion;
    std::int64_t oldPriceCents = 0;  // 0: none
};

struct Planogram {
    std::vector<PlanogramRow> rows;   // in file order
    std::vector<std::string> errors;  // one per bad line; rows holds only the good ones
};

// Thousands of products fit in a megabyte; a larger file is refused before it is read.
inline constexpr uint64_t kMaxPlanogramBytes = uint64_t{16} << 20;
Planogram readPlanogram(const std::filesystem::path& file);  // the file, or one error saying why it cannot be read
// The same from text; `file` names it in messages, and the folder relative images are resolved against.
Planogram parsePlanogram(std::string_view text, const std::filesystem::path& file);

}  // namespace store
