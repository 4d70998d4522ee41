/*
 * Reads a planogram's CSV into checked rows and collects a message for what it refuses. The header
 * line is matched against a table of columns, each with its own parse function, and the result
 * decides which function reads which field of the later lines. A line passes through three stages:
 * each field alone, then the rules between fields of the line, then the rules between lines, which
 * need the state gathered from earlier rows. A faulty line costs one message and the reading goes
 * on with the next, while a faulty header or too many products end it. The functions here report a
 * fault by filling `why` and returning false or nothing, and the caller adds the column, the file
 * and the line.
 */
#include "store/Planogram.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include <fmt/format.h>

#include "codec/ContainedPath.h"
#include "codec/CsvRecords.h"
#include "codec/EchoText.h"
#include "codec/FileBytes.h"
#include "codec/Utf8Text.h"
#include "store/PackShape.h"

namespace store {
namespace {

constexpr float kMaxPackSize = 2.0f;  // metres: a larger pack is a typing slip (centimetres for metres)
constexpr int kMaxCount = 1000;       // aisles, shelves, positions, facings

using Parse = bool (*)(std::string_view text, PlanogramRow& row, std::string& why);

// Why a field's text cannot go into the records, or nothing: it must be UTF-8 without control characters
// other than the tab and the line breaks a spreadsheet cell holds.
std::optional<std::string> textFault(std::string_view text) {
    size_t character = 1;  // as a reader counts them, from 1
    for (size_t at = 0; at < text.size(); ++character) {
        // A length of 0 marks bytes that form no valid sequence; stopping there also keeps the
        // loop from standing still.
        const size_t length = codec::utf8SequenceLength(text.substr(at));
        if (length == 0) return fmt::format("character {} is not UTF-8", character);
        const auto lead = static_cast<unsigned char>(text[at]);
        // The C1 controls U+0080 to U+009F are written as the byte C2 and then 80 to 9F. Reading
        // the second byte is in bounds because the sequence was found whole just above.
        const bool c1 = lead == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0;
        if ((lead < 0x20 && lead != '\t' && lead != '\n' && lead != '\r') || lead == 0x7F || c1)
            return fmt::format("character {} is a control character", character);
        at += length;
    }
    return std::nullopt;
}

// The whole text must be the number: from_chars skips no spaces and takes no '+', and the test of
// `end` refuses "12a". An empty text or one too large for an int gives nothing. A minus sign is
// read, so callers check the range themselves.
std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (fault != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool count(std::string_view text, int& into, std::string& why) {
    const std::optional<int> value = wholeNumber(text);
    // `into` is written only after this check, so a refused field leaves the row's default.
    if (!value || *value < 1 || *value > kMaxCount) {
        why = fmt::format("expected a whole number from 1 to {}", kMaxCount);
        return false;
    }
    into = *value;
    return true;
}

bool text(std::string_view value, std::string& into, std::string& why) {
    if (value.empty()) {
        why = "is empty";
        return false;
    }
    into = value;
    return true;
}

// Exact cents: "1.29" is 129, never a float's 128.99999.
bool price(std::string_view value, PlanogramRow& row, std::string& why) {
    // Set before any check so that every refusal below shares it. It stays filled on success too,
    // so a caller must go by the returned bool and not by whether `why` is empty.
    why = "expected a price such as 1.29 ('.' and at most two decimals)";
    const size_t mark = value.find('.');
    // Without a '.' `mark` is npos and substr takes the whole text.
    const std::string_view whole = value.substr(0, mark);
    const std::string_view fraction = mark == std::string_view::npos ? std::string_view() : value.substr(mark + 1);
    const std::optional<int> units = wholeNumber(whole);
    // Refuses "1." for its empty fraction, ".50" for its empty whole part and "1.295" for its
    // third decimal.
    if (!units || *units < 0 || *units > 1'000'000 || fraction.size() > 2 ||
        (mark != std::string_view::npos && fraction.empty()))
        return false;
    int cents = 0;
    for (size_t i = 0; i < 2; ++i) {
        // A missing decimal counts as 0: "1.5" gives the digits 5 and 0, so 50 cents and a price
        // of 150, and "2" gives 200.
        const char digit = i < fraction.size() ? fraction[i] : '0';
        if (digit < '0' || digit > '9') return false;
        cents = cents * 10 + (digit - '0');
    }
    row.priceCents = std::int64_t{*units} * 100 + cents;
    return true;
}

bool metres(std::string_view value, float& into, std::string& why) {
    float number = 0.0f;
    const auto [end, fault] = std::from_chars(value.data(), value.data() + value.size(), number);
    // Written as !(number > 0) rather than number <= 0 so that "nan", which from_chars reads as a
    // number, is refused too; "inf" fails the upper limit.
    if (fault != std::errc() || end != value.data() + value.size() || !(number > 0.0f) || number > kMaxPackSize) {
        why = fmt::format("expected a size in metres above 0 and up to {}", kMaxPackSize);
        return false;
    }
    into = number;
    return true;
}

bool colour(std::string_view value, std::string& into, std::string& why) {
    // The length is tested first, so value[0] and begin() + 1 exist when they are reached. Digits
    // of either case pass and are stored as written.
    const bool hex = value.size() == 7 && value[0] == '#' && std::all_of(value.begin() + 1, value.end(), [](char c) {
                         return std::isxdigit(static_cast<unsigned char>(c));
                     });
    if (!hex) {
        why = "expected a colour #rrggbb";
        return false;
    }
    into = value;
    return true;
}

bool objectName(std::string_view value, std::string& into, std::string& why) {
    // These texts have a meaning of their own in a path: a '/' anywhere, or "." and ".." as the
    // whole name, while "a.b" passes. An empty text passes as well, so the section column runs
    // text() first and the object column skips empty fields.
    if (value.find('/') != std::string_view::npos || value == "." || value == "..") {
        why = "not usable as an object name";
        return false;
    }
    into = value;
    return true;
}

bool unitQuantity(std::string_view value, PlanogramRow& row, std::string& why) {
    // Leaves 0.0, which parseRow takes as "not given"; a given quantity can't be confused with it
    // because it must be above 0.
    if (value.empty()) return true;
    double number = 0.0;
    const auto [end, fault] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (fault != std::errc() || end != value.data() + value.size() || !(number > 0.0) || number > 1e6) {
        why = "expected a number above 0 and up to 1000000";
        return false;
    }
    row.unitQuantity = number;
    return true;
}

bool unit(std::string_view value, PlanogramRow& row, std::string& why) {
    constexpr std::array kUnits = {"g", "kg", "ml", "cl", "l", "piece"};
    // Only the unit itself is judged here. Whether a quantity goes with it has to wait for
    // parseRow, as the columns come in any order and the other field may not be read yet.
    if (!value.empty() && std::find(kUnits.begin(), kUnits.end(), value) == kUnits.end()) {
        why = "expected g, kg, ml, cl, l or piece";
        return false;
    }
    row.unit = value;
    return true;
}

bool oldPrice(std::string_view value, PlanogramRow& row, std::string& why) {
    if (value.empty()) return true;
    // Read into a spare row because price() writes priceCents, which would overwrite the product's
    // own price.
    PlanogramRow read;
    if (!price(value, read, why)) return false;
    row.oldPriceCents = read.priceCents;
    return true;
}

// One column of the table. `name` is matched exactly against the header, and `required` means that
// the header must have the column, not that its fields must be filled: an empty amount passes.
// `parse` stores the field in the row, or returns false with the reason in its last argument.
struct Column {
    std::string_view name;
    bool required;
    Parse parse;
};

// clang-format off
constexpr std::array kColumns = {
    Column{"section", true, [](std::string_view v, PlanogramRow& r, std::string& w) { return text(v, r.section, w) && objectName(v, r.section, w); }},
    Column{"aisle", true, [](std::string_view v, PlanogramRow& r, std::string& w) { return count(v, r.aisle, w); }},
    Column{"side", true, [](std::string_view v, PlanogramRow& r, std::string& w) {
        if (v != "left" && v != "right") { w = "expected left or right"; return false; }
        r.side = v == "left" ? ShelfSide::Left : ShelfSide::Right;
        return true; }},
    Column{"shelf", true, [](std::string_view v, PlanogramRow& r, std::string& w) { return count(v, r.shelf, w); }},
    Column{"position", true, [](std::string_view v, PlanogramRow& r, std::string& w) { return count(v, r.position, w); }},
    Column{"facings", true, [](std::string_view v, PlanogramRow& r, std::string& w) { return count(v, r.facings, w); }},
    Column{"brand", true, [](std::string_view v, PlanogramRow& r, std::string& w) { return text(v, r.brand, w); }},
    Column{"name", true, [](std::string_view v, PlanogramRow& r, std::string& w) { return text(v, r.name, w); }},
    Column{"amount", true, [](std::string_view v, PlanogramRow& r, std::string&) { r.amount = v; return true; }},
    Column{"price", true, price},
    Column{"kind", true, [](std::string_view v, PlanogramRow& r, std::string& w) {
        // The name is checked here but kept as text, so packKindNamed finds a kind for the row's
        // text later on.
        if (!packKindNamed(v)) { w = "expected box, tray, can, jar, bottle or bag"; return false; }
        r.kind = v;
        return true; }},
    Column{"width", true, [](std::string_view v, PlanogramRow& r, std::string& w) { return metres(v, r.size.x, w); }},
    Column{"height", true, [](std::string_view v, PlanogramRow& r, std::string& w) { return metres(v, r.size.y, w); }},
    Column{"depth", true, [](std::string_view v, PlanogramRow& r, std::string& w) { return metres(v, r.size.z, w); }},
    Column{"colour", true, [](std::string_view v, PlanogramRow& r, std::string& w) { return colour(v, r.colour, w); }},
    Column{"text_colour", false, [](std::string_view v, PlanogramRow& r, std::string& w) { return v.empty() || colour(v, r.textColour, w); }},
    Column{"image", false, [](std::string_view v, PlanogramRow& r, std::string&) { r.image = v; return true; }},
    Column{"object", false, [](std::string_view v, PlanogramRow& r, std::string& w) { return v.empty() || objectName(v, r.object, w); }},
    Column{"description", false, [](std::string_view v, PlanogramRow& r, std::string&) { r.description = v; return true; }},
    Column{"unit_quantity", false, unitQuantity},
    Column{"unit", false, unit},
    Column{"promotion", false, [](std::string_view v, PlanogramRow& r, std::string&) { r.promotion = v; return true; }},
    Column{"old_price", false, oldPrice},
};
// clang-format on

std::string defaultObjectName(const std::string& name) {
    std::string object;
    for (const char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80) object += c;
    return object.empty() ? std::string("Product") : object;
}

// A spreadsheet saving CSV in a locale with a decimal comma separates with semicolons; some export tabs.
std::string separatorHint(std::string_view unknownColumn) {
    const bool semicolons = unknownColumn.find(';') != std::string_view::npos;
    const bool tabs = unknownColumn.find('\t') != std::string_view::npos;
    // A header with the wrong separator arrives as one long field such as "section;aisle;side",
    // which is how it comes to be an unknown column. With both characters in it, or neither, there
    // is nothing to tell them apart by, so no hint is given.
    if (semicolons == tabs) return {};
    return fmt::format(
        "; the file seems to separate its columns with {}, where a planogram takes commas (save it as "
        "CSV with ',' as the separator)",
        semicolons ? "semicolons" : "tabs");
}

// The columns of the header in file order, as indices into kColumns; an error for an unknown,
// repeated or missing column.
std::vector<const Column*> headerColumns(const codec::CsvRecord& header, std::string& why) {
    // The pointers lead into kColumns, which lives as long as the program, so the list can be kept
    // and copied freely. On a fault the list comes back empty and `why` is filled.
    std::vector<const Column*> columns;
    std::set<std::string_view> seen;
    for (const std::string& name : header.fields) {
        const auto* column =
            std::find_if(kColumns.begin(), kColumns.end(), [&](const Column& c) { return c.name == name; });
        if (column == kColumns.end()) {
            why = fmt::format("header: unknown column \"{}\"{}", codec::echo(name), separatorHint(name));
            return {};
        }
        if (!seen.insert(column->name).second) {
            why = fmt::format("header: column \"{}\" is given twice", name);
            return {};
        }
        columns.push_back(column);
    }
    // Runs after the whole header is read, since a column may stand anywhere in it. Missing
    // optional columns are let through, and their fields keep the defaults of PlanogramRow.
    for (const Column& column : kColumns)
        if (column.required && !seen.contains(column.name)) {
            why = fmt::format("header: column \"{}\" is missing", column.name);
            return {};
        }
    return columns;
}

// The row's image as a file inside `root`, or why not. Nothing outside `root` is looked at.
bool resolveImage(PlanogramRow& row, const std::filesystem::path& folder, const std::filesystem::path& root,
                  std::string& why) {
    // Must come before the look at the disk below: only a path that containedFile has accepted is
    // tested for being a file.
    const codec::Result<std::filesystem::path> file = codec::containedFile(root, folder, row.image.string());
    if (!file) {
        why = "image: " + file.error().message();
        return false;
    }
    row.image = file.value();
    // The overload with an error code doesn't throw, so a path that can't be examined is reported
    // as one faulty line like a missing file.
    if (std::error_code ec; !std::filesystem::is_regular_file(row.image, ec)) {
        why = fmt::format("image: no such file \"{}\"", codec::echo(row.image.string()));
        return false;
    }
    return true;
}

// What one line is, or the first fault in it.
std::optional<PlanogramRow> parseRow(const codec::CsvRecord& record, const std::vector<const Column*>& columns,
                                     const std::filesystem::path& folder, const std::filesystem::path& root,
                                     std::string& why) {
    // Fields are paired with columns by index below, so the counts must agree exactly, and a line
    // that is short by one optional field is refused too.
    if (record.fields.size() != columns.size()) {
        why = fmt::format("{} fields where the header has {}", record.fields.size(), columns.size());
        return std::nullopt;
    }
    PlanogramRow row;
    row.line = record.line;
    for (size_t i = 0; i < columns.size(); ++i) {
        const std::string& field = record.fields[i];
        std::string fault;
        // Comes before the column's own parser, so the parsers and the row see only valid UTF-8,
        // including in columns such as description that accept any text.
        if (const std::optional<std::string> bad = textFault(field)) {
            why = fmt::format("{}: {}, found \"{}\"", columns[i]->name, *bad, codec::echo(field));
            return std::nullopt;
        }
        if (!columns[i]->parse(field, row, fault)) {
            why = fmt::format("{}: {}, found \"{}\"", columns[i]->name, fault, codec::echo(field));
            return std::nullopt;
        }
    }
    // True when exactly one of the two is given: 500 without a unit, or "g" without a quantity.
    if ((row.unitQuantity > 0.0) != !row.unit.empty()) {
        why = row.unit.empty() ? "unit: is empty where unit_quantity is given"
                               : "unit_quantity: is empty where unit is given";
        return std::nullopt;
    }
    // Waits until all fields are read, because the name column may stand after the object column.
    if (row.object.empty()) row.object = defaultObjectName(row.name);
    // Last, so that a line with a fault in its own fields is refused without touching the disk.
    if (!row.image.empty() && !resolveImage(row, folder, root, why)) return std::nullopt;
    return row;
}

// Faults between lines: a section in two places, two products with one object name in a section or
// on one place of a shelf.
class RowChecks {
public:
    // Checks one row against those accepted before it and records it in the same steps, so it must
    // be called once per row and in file order. The row met first keeps its place and the later
    // one is reported.
    bool accept(const PlanogramRow& row, std::string& why) {
        const auto place = std::make_pair(row.aisle, row.side);
        // Tested only for a section not seen yet, so once the limit is reached further products of
        // the known sections still pass.
        if (!sections_.contains(row.section) && sections_.size() == kMaxPlanogramSections) {
            why = fmt::format("section: more than {} sections, the most a planogram may have", kMaxPlanogramSections);
            return false;
        }
        // emplace leaves an existing entry alone, so it->second is the place the section was first
        // given, and the message can name it. Two sections may share an aisle and side; one
        // section can't have two.
        if (const auto [it, added] = sections_.emplace(row.section, place); !added && it->second != place) {
            why =
                fmt::format("aisle: section \"{}\" stands in aisle {} on the {} side already", codec::echo(row.section),
                            it->second.first, it->second.second == ShelfSide::Left ? "left" : "right");
            return false;
        }
        if (!objects_.emplace(row.section, row.object).second) {
            why = fmt::format("object: section \"{}\" has a product \"{}\" already", codec::echo(row.section),
                              codec::echo(row.object));
            return false;
        }
        // The position is a place in the order of the row, and facings play no part: a product
        // with 3 facings at position 1 still leaves position 2 free.
        if (!slots_.emplace(row.section, row.shelf, row.position).second) {
            why = fmt::format("position: shelf {} of section \"{}\" has a product at {} already", row.shelf,
                              codec::echo(row.section), row.position);
            return false;
        }
        return true;
    }

private:
    // Each section's one place, as aisle and side.
    std::map<std::string, std::pair<int, ShelfSide>> sections_;
    // Section and object name; the same object name may appear in different sections.
    std::set<std::pair<std::string, std::string>> objects_;
    // Section, shelf and position.
    std::set<std::tuple<std::string, int, int>> slots_;
};

}  // namespace

Planogram parsePlanogram(std::string_view text, const std::filesystem::path& file, const std::filesystem::path& root) {
    Planogram planogram;
    const std::string label = codec::echo(file.string());
    const codec::CsvTable table = codec::readCsv(text);
    // Only a file with neither records nor a CSV error is called empty. If there is an error but
    // no record, the header and the loop are passed over and the error is reported near the end.
    if (table.records.empty() && table.error.empty()) {
        planogram.errors.push_back(label + ": the file is empty; the first line names the columns");
        return planogram;
    }
    std::string why;
    const std::vector<const Column*> columns =
        table.records.empty() ? std::vector<const Column*>() : headerColumns(table.records[0], why);
    // Can only be filled if headerColumns ran, so records[0] exists here.
    if (!why.empty()) {
        planogram.errors.push_back(fmt::format("{}:{}: {}", label, table.records[0].line, why));
        return planogram;
    }
    RowChecks checks;
    size_t faulty = 0;
    for (size_t i = 1; i < table.records.size(); ++i) {
        const int line = table.records[i].line;
        // Stands before the parsing, so a file with exactly the most products passes and only a
        // further line is refused. Faulty lines don't count towards the limit, as they add no row.
        if (planogram.rows.size() == kMaxPlanogramProducts) {
            planogram.errors.push_back(fmt::format("{}:{}: more than {} products, the most a planogram may have", label,
                                                   line, kMaxPlanogramProducts));
            return planogram;
        }
        // One string serves all lines, and neither parseRow nor accept clears it.
        why.clear();
        std::optional<PlanogramRow> row = parseRow(table.records[i], columns, file.parent_path(), root, why);
        // Only a row that parsed is shown to the checks between lines, so a line with a fault of
        // its own claims no section, object name or shelf place.
        if (row && checks.accept(*row, why))
            planogram.rows.push_back(std::move(*row));
        else if (++faulty <= kMaxPlanogramErrors)
            planogram.errors.push_back(fmt::format("{}:{}: {}", label, line, why));
    }
    // With 130 faulty lines, 100 get a message each and this one reports 30 more.
    if (faulty > kMaxPlanogramErrors)
        planogram.errors.push_back(fmt::format("{}: {} more faulty lines", label, faulty - kMaxPlanogramErrors));
    // Comes after the loop, so the records that readCsv returned along with the error have been
    // checked and their faults stand before this one.
    if (!table.error.empty()) planogram.errors.push_back(fmt::format("{}:{}: {}", label, table.errorLine, table.error));
    // A header alone is no fault to any check above, so without this the caller would get no rows
    // and no reason.
    if (planogram.rows.empty() && planogram.errors.empty())
        planogram.errors.push_back(label + ": no products below the header");
    return planogram;
}

Planogram parsePlanogram(std::string_view text, const std::filesystem::path& file) {
    return parsePlanogram(text, file, file.parent_path());
}

Planogram readPlanogram(const std::filesystem::path& file, const std::filesystem::path& root) {
    const codec::Result<std::vector<uint8_t>> bytes = codec::readRegularFileBytes(file, kMaxPlanogramBytes);
    // An empty list of rows and a single error, the same form a faulty file gives, so callers have
    // just one way of failing to handle.
    if (!bytes)
        return {{},
                {fmt::format("{}: cannot read the planogram: {}", codec::echo(file.string()), bytes.error().reason)}};
    const std::vector<uint8_t>& data = bytes.value();
    // The view borrows from the bytes, which live until the parsing is done; the returned rows own
    // their strings and don't depend on them.
    return parsePlanogram(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), file, root);
}

Planogram readPlanogram(const std::filesystem::path& file) { return readPlanogram(file, file.parent_path()); }

}  // namespace store
