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
//   image        optional: a PNG or JPEG file shown on the pack's front, relative to the planogram's folder;
//                it stays inside the folder the planogram's names may reach (codec/ContainedPath.h)
//   object       optional: the product's object name; the name without spaces and punctuation when empty
//   description  optional: a short line for the product's information picture
//   unit_quantity, unit    optional, both or neither: the pack's content for the label's unit price, a number
//                above 0 and one of g, kg, ml, cl, l (priced per kg or l) or piece (priced per piece): 500, g
//   promotion    optional: a promotion tag on the label ("2 for 1", "-20%")
//   old_price    optional: the price before the promotion, written as price; the label says "was £1.59"
// Every field is UTF-8 without control characters other than the tab and line breaks (CR, LF) that a
// spreadsheet cell holds: NUL, ESC, DEL or a C1 control in a field is refused, as is a byte that is not
// UTF-8, so that every record written from the planogram reads back as UTF-8 text.
// A bad line is one message "<file>:<line>: <column>: <why>", values in it bounded and escaped
// (codec/EchoText.h); after kMaxPlanogramErrors such lines, one more says how many followed. The
// planogram is not used.

#include <cstddef>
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

// The limits of a planogram, checked while it is read: thousands of products fit in a megabyte, and a
// larger file is refused before it is read; the line past the most products or sections is refused
// and the reading stops there.
inline constexpr uint64_t kMaxPlanogramBytes = uint64_t{16} << 20;
inline constexpr size_t kMaxPlanogramProducts = 20'000;
inline constexpr size_t kMaxPlanogramSections = 2'000;
inline constexpr size_t kMaxPlanogramErrors = 100;  // lines reported one by one

// The file, or one error saying why it cannot be read; a regular file only. Images stay inside `root`.
Planogram readPlanogram(const std::filesystem::path& file, const std::filesystem::path& root);
Planogram readPlanogram(const std::filesystem::path& file);  // images inside the planogram's folder
// The same from text; `file` names it in messages, and its folder is where relative images start.
Planogram parsePlanogram(std::string_view text, const std::filesystem::path& file, const std::filesystem::path& root);
Planogram parsePlanogram(std::string_view text, const std::filesystem::path& file);  // root: the file's folder

}  // namespace store
