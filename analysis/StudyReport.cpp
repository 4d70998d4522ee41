/*
 * Turns the text of visits.csv and products.csv, with the lists held in a StudyReport, into one
 * HTML page returned as a string. studyReportHtml parses both tables first and gives back the
 * parse error if either fails, then appends the sections in page order. Section builders pick rows
 * by index, read fields by column name, wrap values in Cells and hand them to tableHtml, which
 * writes the markup. Text is escaped when a Cell or link is made, so the later steps join strings
 * without escaping again. Column names are the contract with StudyTables.cpp: a column not found
 * reads as empty rather than as an error.
 */
#include "analysis/StudyReport.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <tuple>

#include <fmt/format.h>

#include "analysis/Averages.h"
#include "analysis/HtmlText.h"
#include "analysis/VisitStatus.h"
#include "records/CsvFields.h"
#include "records/CsvTable.h"
#include "records/SamplesCsv.h"

namespace analysis {

namespace {

namespace fs = std::filesystem;

// A limit and not a fixed length: topProducts drops products with a zero value first, so a group
// may show fewer rows.
constexpr size_t kTopProducts = 10;  // rows of each group's most looked at and most bought

// Inserted as an argument of fmt::format and not as part of its format string, so the CSS braces
// are left alone. The sort arrows depend on the aria-sort attribute that kScript sets.
constexpr const char* kStyle = R"(
body{font-family:sans-serif;margin:1.5em;color:#222;max-width:120em}
h1{margin-bottom:.2em}h2{border-bottom:1px solid #ccc;margin-top:1.6em}
table{border-collapse:collapse;margin:.5em 0 1em}
th,td{border:1px solid #ccc;padding:.2em .5em;text-align:left;vertical-align:top}
th{background:#eee;cursor:pointer;user-select:none}
th[aria-sort=ascending]::after{content:" \25B2"}th[aria-sort=descending]::after{content:" \25BC"}
td.num{text-align:right;font-variant-numeric:tabular-nums}
.groups{display:flex;flex-wrap:wrap;gap:1.5em;align-items:flex-start}
.group{flex:1 1 30em;min-width:0}.wide{overflow-x:auto}
img{max-width:100%;height:auto;display:block;margin:.5em 0}
.ok{color:#175}.bad{color:#a11}code{font-size:.9em}
)";

// Sorts a table by the column whose header is clicked: numbers as numbers, empty cells last.
constexpr const char* kScript = R"(
document.querySelectorAll("table.sortable th").forEach(function (th) {
  th.addEventListener("click", function () {
    var table = th.closest("table"), column = th.cellIndex;
    var up = th.getAttribute("aria-sort") !== "ascending";
    table.querySelectorAll("th").forEach(function (h) { h.removeAttribute("aria-sort"); });
    th.setAttribute("aria-sort", up ? "ascending" : "descending");
    var text = function (row) { return row.cells[column] ? row.cells[column].textContent.trim() : ""; };
    var rows = Array.from(table.tBodies[0].rows);
    rows.sort(function (a, b) {
      var x = text(a), y = text(b);
      if (x === "" || y === "") return (x === "") - (y === "");
      var order = !isNaN(Number(x)) && !isNaN(Number(y)) ? Number(x) - Number(y) : x.localeCompare(y);
      return up ? order : -order;
    });
    rows.forEach(function (row) { table.tBodies[0].appendChild(row); });
  });
});
)";

// One table cell as tableHtml writes it. Build it with text() or number() for plain values; fill
// html directly only with finished markup, such as the result of link().
struct Cell {
    std::string html;  // escaped already
    // Chooses the right-aligned "num" style and nothing else; the script decides for itself from a
    // cell's text whether to compare as numbers.
    bool number = false;
};

Cell text(std::string_view value) { return {htmlText(value), false}; }
// Takes a value already formatted as text and does not check that it is numeric, so an empty
// string gives an empty cell in a numeric column.
Cell number(std::string_view value) { return {htmlText(value), true}; }

// Header names are escaped here while cell contents go in as they are. The "sortable" class and
// the single tbody are what kScript looks for, so changing either stops the sorting. Rows should
// have as many cells as the header has names, since nothing here pads them.
std::string tableHtml(const std::vector<std::string>& header, const std::vector<std::vector<Cell>>& rows) {
    std::string html = "<div class=\"wide\"><table class=\"sortable\"><thead><tr>";
    for (const std::string& name : header) html += "<th>" + htmlText(name) + "</th>";
    html += "</tr></thead><tbody>\n";
    for (const std::vector<Cell>& row : rows) {
        html += "<tr>";
        for (const Cell& cell : row) html += (cell.number ? "<td class=\"num\">" : "<td>") + cell.html + "</td>";
        html += "</tr>\n";
    }
    return html + "</tbody></table></div>\n";
}

// The path is first made into a URL and then escaped as HTML; the two steps do different jobs and
// the order matters, because the attribute holds the finished URL.
std::string link(const fs::path& target, std::string_view label) {
    return fmt::format("<a href=\"{}\">{}</a>", htmlText(urlPath(target)), htmlText(label));
}

// A table's field by column name; "" where the table has no such column.
std::string field(const records::CsvTable& table, size_t row, std::string_view column) {
    const std::optional<size_t> index = table.column(column);
    return index ? table.at(row, *index) : std::string();
}

// The whole string must be a number: "12.50" gives 12.5, while "", "12 s" and " 12" give nothing.
// from_chars ignores the locale, so the decimal sign is a point wherever the program runs.
std::optional<double> parsed(const std::string& value) {
    double number = 0.0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size() || value.empty()) return std::nullopt;
    return number;
}

// Used where an empty cell should rank as a plain value, unlike comparisonHtml, which leaves such
// cells out.
double numberOr(const std::string& value, double otherwise) { return parsed(value).value_or(otherwise); }

// A visits.csv column summed up per group: what it is, its unit, its places.
struct Figure {
    std::string column;
    std::string label;
    std::string unit;
    int places = 3;
};

// Four figures are fixed; the rest come from the header, because the sections, and so the columns,
// differ from study to study. The table rows follow this order, with the columns found in the
// header's order after the fixed ones.
std::vector<Figure> figuresOf(const records::CsvTable& visits) {
    std::vector<Figure> figures{{"total", "spend", "money", 2},
                                {"items", "items", "items", 2},
                                {"seconds", "visit length", "s", 3},
                                {"walked_m", "walked", "m", 3}};
    // Built from the same constant that SamplesCsv.h gives for the till's place, and tested before
    // the sections because it too starts with "seconds_".
    const std::string till = std::string("seconds_at_") + records::kTillPlace;
    // "seconds_dairy" becomes "in section dairy": substr(8) cuts the eight characters of
    // "seconds_". The plain "seconds" column lacks the underscore, so it is not taken a second
    // time.
    for (const std::string& column : visits.header()) {
        if (column == till)
            figures.push_back({column, "at the till", "s", 3});
        else if (column.starts_with("seconds_") && !column.starts_with("seconds_at_"))
            figures.push_back({column, "in section " + column.substr(8), "s", 3});
    }
    return figures;
}

// For a group of everyone the condition is not looked at, so its condition field may stay empty.
bool inGroup(const ReportGroup& group, const std::string& condition) {
    return group.everyone || group.condition == condition;
}

// The rows of visits.csv that are visits aggregated (complete or with warnings) of the group.
std::vector<size_t> aggregatedRows(const records::CsvTable& visits, const ReportGroup& group) {
    std::vector<size_t> rows;
    for (size_t r = 0; r < visits.rows(); ++r) {
        // visits.csv also has rows for visits that were not aggregated, with their figures left
        // empty. Comparing with stateName, which visitsCsv also uses to write the status, keeps
        // both sides on the same words.
        const std::string status = field(visits, r, "status");
        if (inGroup(group, field(visits, r, "condition")) &&
            (status == stateName(VisitState::Complete) || status == stateName(VisitState::Warnings)))
            rows.push_back(r);
    }
    return rows;
}

// Builds one row per figure and two columns per group, mean and median. Each group's row numbers
// are gathered once in rowsOf and reused for all figures, so rowsOf, the header and the cells must
// stay in the order of groups.
std::string comparisonHtml(const records::CsvTable& visits, const std::vector<ReportGroup>& groups) {
    std::vector<std::string> header{"figure", "unit"};
    std::vector<std::vector<size_t>> rowsOf;
    // The first row gives the number of visits in each group. Its count stands under the mean and
    // an empty cell under the median, to keep two cells per group.
    std::vector<Cell> counts{text("visits"), text("visits")};
    for (const ReportGroup& group : groups) {
        header.insert(header.end(), {group.title + ": mean", group.title + ": median"});
        rowsOf.push_back(aggregatedRows(visits, group));
        counts.insert(counts.end(), {number(std::to_string(rowsOf.back().size())), text("")});
    }
    std::vector<std::vector<Cell>> rows{counts};
    for (const Figure& figure : figuresOf(visits)) {
        std::vector<Cell> row{text(figure.label), text(figure.unit)};
        for (const std::vector<size_t>& members : rowsOf) {
            // Cells that do not parse are left out and not taken as zero. With 10, an empty cell
            // and 20, the mean is 15 over two values, even though the first row counts three
            // visits.
            std::vector<double> values;
            for (size_t r : members)
                if (const std::optional<double> value = parsed(field(visits, r, figure.column)))
                    values.push_back(*value);
            // When there is no mean or median, the cell is left empty so that it cannot be read as
            // a measured zero.
            for (const std::optional<double> value : {mean(values), median(values)})
                row.push_back(number(value ? records::decimal(*value, figure.places) : std::string()));
        }
        rows.push_back(std::move(row));
    }
    return tableHtml(header, rows);
}

// The group's rows of products.csv, the most by `column` first (ties by the mean dwell), at most kTopProducts.
std::vector<size_t> topProducts(const records::CsvTable& products, const ReportGroup& group, bool byCondition,
                                const std::string& column) {
    // Only a value above zero qualifies, so a product nobody looked at cannot fill up the list.
    // The condition is tested only with byCondition, since otherwise products.csv has no such
    // column and a group with a condition would match nothing.
    std::vector<size_t> rows;
    for (size_t r = 0; r < products.rows(); ++r)
        if ((!byCondition || inGroup(group, field(products, r, "condition"))) &&
            numberOr(field(products, r, column), 0.0) > 0.0)
            rows.push_back(r);
    // Pairs compared with > put the larger share first and, for equal shares, the longer dwell:
    // 0.500 with 4 s goes before 0.500 with 2 s. Rows equal in both keep the order of products.csv
    // because the sort is stable.
    std::stable_sort(rows.begin(), rows.end(), [&](size_t a, size_t b) {
        return std::pair(numberOr(field(products, a, column), 0.0), numberOr(field(products, a, "dwell_mean"), 0.0)) >
               std::pair(numberOr(field(products, b, column), 0.0), numberOr(field(products, b, "dwell_mean"), 0.0));
    });
    // The min keeps resize from growing a short list, which would add row 0 again and again.
    rows.resize(std::min(rows.size(), kTopProducts));
    return rows;
}

// Keeps the order of the rows given, so the ranking from topProducts is what the reader first
// sees.
std::string productsHtml(const records::CsvTable& products, const std::vector<size_t>& rows) {
    std::vector<std::vector<Cell>> cells;
    for (size_t r : rows) {
        const std::string name = field(products, r, "name");
        // A product without a name is shown by its "product" value. The name is also empty when it
        // varies between participants, because productFacts blanks such columns.
        cells.push_back({text(name.empty() ? field(products, r, "product") : name), text(field(products, r, "brand")),
                         number(field(products, r, "participants")), number(field(products, r, "looked")),
                         number(field(products, r, "dwell_mean")), number(field(products, r, "bought"))});
    }
    return tableHtml({"product", "brand", "participants", "looked (share)", "dwell_mean (s)", "bought (share)"}, cells);
}

// Each group's most looked at and most bought products, side by side.
std::string productsOfGroupsHtml(const records::CsvTable& products, const std::vector<ReportGroup>& groups,
                                 bool byCondition) {
    std::string html = "<div class=\"groups\">\n";
    for (const ReportGroup& group : groups) {
        // The two lists are ranked separately, so a product may stand in both. An empty list is
        // replaced by a sentence instead of a table with only a header.
        const std::vector<size_t> looked = topProducts(products, group, byCondition, "looked");
        const std::vector<size_t> bought = topProducts(products, group, byCondition, "bought");
        html += "<section class=\"group\"><h3>" + htmlText(group.title) + "</h3>\n<h4>Most looked at</h4>\n" +
                (looked.empty() ? "<p>No product was looked at.</p>\n" : productsHtml(products, looked)) +
                "<h4>Most bought</h4>\n" +
                (bought.empty() ? "<p>No product was bought.</p>\n" : productsHtml(products, bought)) + "</section>\n";
    }
    return html + "</div>\n";
}

// Each group's heatmaps side by side, floor above shelf; each carries its title and legend.
std::string heatmapsOfGroupsHtml(const std::vector<ReportGroup>& groups) {
    std::string html = "<div class=\"groups\">\n";
    for (const ReportGroup& group : groups) {
        // The width and height written with each picture let the browser reserve its place before
        // loading; the style's max-width and height:auto then shrink it in proportion.
        html += "<section class=\"group\"><h4>" + htmlText(group.title) + "</h4>\n";
        for (const ReportPicture& picture : group.heatmaps)
            html += fmt::format("<a href=\"{0}\"><img src=\"{0}\" width=\"{1}\" height=\"{2}\" alt=\"{3}\"></a>\n",
                                htmlText(urlPath(picture.file)), picture.width, picture.height,
                                htmlText(picture.file.generic_string()));
        if (group.heatmaps.empty()) html += "<p>No heatmap.</p>\n";
        html += "</section>\n";
    }
    return html + "</div>\n";
}

// Empty labels are not counted. Sessions are counted by label alone, so a session "1" that five
// participants had counts once.
size_t distinct(const records::CsvTable& table, std::string_view column) {
    std::set<std::string> values;
    for (size_t r = 0; r < table.rows(); ++r)
        if (std::string value = field(table, r, column); !value.empty()) values.insert(std::move(value));
    return values.size();
}

std::string orNone(const std::string& value, const char* none) { return value.empty() ? none : value; }

// Has two separate forms. Without a manifest it counts the versions the visits recorded and
// returns early; with manifests it counts planned visits by their whole setup.
std::string manifestHtml(const StudyReport& report) {
    std::string html;
    if (!report.manifested) {
        html +=
            "<p class=\"bad\">No study.json among the folders: the visits found are taken as the whole study, "
            "and the scene and planogram digests are not known. The versions the visits recorded:</p>\n";
        // Each entry of versions stands for one visit, so the tally is a count of visits per
        // condition and version. The map also puts the rows in order of condition, then version.
        std::map<std::pair<std::string, std::string>, size_t> counts;
        for (const auto& visit : report.versions) ++counts[visit];
        std::vector<std::vector<Cell>> rows;
        for (const auto& [key, count] : counts)
            rows.push_back({text(key.first), text(orNone(key.second, "none")), number(std::to_string(count))});
        return html + tableHtml({"condition", "version", "visits"}, rows);
    }
    using Setup = std::tuple<std::string, std::string, std::string, std::string, std::string, std::string>;
    // Visits share a row only if all six parts agree, digests included. If three visits use one
    // scene file and one of them has another SHA-256, the table shows two rows, with counts 2 and
    // 1.
    std::map<Setup, size_t> counts;
    // A set, because several manifests may name the same study file; it is then mentioned once.
    // The same name with a different digest stays a separate entry.
    std::set<std::pair<std::string, std::string>> protocols;
    for (const records::StudyManifest& manifest : report.manifests) {
        if (!manifest.protocol.file.empty()) protocols.emplace(manifest.protocol.file, manifest.protocol.sha256);
        for (const records::StudyManifest::Visit& v : manifest.visits)
            ++counts[{v.condition, v.scene, v.sceneSha256, orNone(v.planogram, "the scene's own"), v.planogramSha256,
                      orNone(v.version, "none")}];
    }
    std::vector<std::vector<Cell>> rows;
    for (const auto& [setup, count] : counts) {
        const auto& [condition, scene, sceneSha, planogram, planogramSha, version] = setup;
        rows.push_back({text(condition), text(scene), text(sceneSha), text(planogram), text(planogramSha),
                        text(version), number(std::to_string(count))});
    }
    for (const auto& [file, sha] : protocols)
        html += "<p>Played from the study file <code>" + htmlText(file) + "</code>, SHA-256 <code>" + htmlText(sha) +
                "</code>.</p>\n";
    return html + tableHtml({"condition", "scene", "scene SHA-256", "planogram", "planogram SHA-256", "program version",
                             "visits planned"},
                            rows);
}

// Relies on problems holding every visit that is not plainly complete: an empty list is reported
// as a clean study, with no further check against visits.csv.
std::string qualityHtml(const StudyReport& report) {
    if (report.problems.empty()) return "<p class=\"ok\">Every visit of the study is complete, without warnings.</p>\n";
    std::vector<std::vector<Cell>> rows;
    for (const StudyVisitProblem& problem : report.problems)
        rows.push_back({text(problem.participant), text(problem.session), text(problem.condition),
                        text(stateName(problem.state)), text(problem.why), text(problem.folder.string())});
    // The verb follows the count, "1 of the study's visits is" but "2 of the study's visits are".
    return fmt::format("<p class=\"bad\">{} of the study's visits {} missing, killed, failed or with warnings.</p>\n",
                       report.problems.size(), report.problems.size() == 1 ? "is" : "are") +
           tableHtml({"participant", "session", "condition", "state", "why", "folder"}, rows);
}

// Finds a row's visit by its three labels, because row numbers in visits.csv and positions in
// visitLinks need not agree. The first match wins; null means the row gets no links. The pointer
// refers into the report and lasts only as long as visitLinks is unchanged.
const ReportVisit* linksOf(const StudyReport& report, const records::CsvTable& visits, size_t row) {
    const auto key =
        std::tuple(field(visits, row, "participant"), field(visits, row, "session"), field(visits, row, "condition"));
    for (const ReportVisit& visit : report.visitLinks)
        if (std::tie(visit.participant, visit.session, visit.condition) == key) return &visit;
    return nullptr;
}

// The folder as a link from the aggregate's folder; none when it is not there (a visit missing).
std::optional<fs::path> folderLink(const fs::path& folder, const fs::path& out) {
    // The overloads taking an error_code report failure through it instead of throwing, so an
    // unreadable folder costs one link and not the whole page.
    std::error_code error;
    if (!fs::is_directory(folder, error)) return std::nullopt;
    // The result is empty when no relative path exists, for example between two drive roots on
    // Windows.
    fs::path relative = fs::relative(folder, out, error);
    if (error || relative.empty()) return std::nullopt;
    // Appending an empty name adds the closing separator, "visits/a" becoming "visits/a/", which
    // marks the link as a folder.
    return relative / "";
}

// Changes the shown name only; fields are still looked up by the original column name. Columns
// ending in "_m" already carry their unit.
std::string headerWithUnit(const std::string& column) {
    if (column.starts_with("seconds")) return column + " (s)";
    if (column == "total") return "total (money)";
    return column;
}

// Repeats all rows of visits.csv, including visits that were not aggregated, then adds the two
// link columns.
std::string visitsHtml(const StudyReport& report, const records::CsvTable& visits) {
    std::vector<std::string> header;
    // Runs parallel to the columns of visits.csv, so it is two shorter than the header once
    // "route" and "folder" are added.
    std::vector<bool> numeric;
    for (const std::string& column : visits.header()) {
        header.push_back(headerWithUnit(column));
        numeric.push_back(column == "items" || column == "total" || column.starts_with("seconds") ||
                          column.ends_with("_m"));
    }
    header.insert(header.end(), {"route", "folder"});
    std::vector<std::vector<Cell>> rows;
    for (size_t r = 0; r < visits.rows(); ++r) {
        std::vector<Cell> row;
        // Stops before the two link columns, which have no counterpart in visits.csv or in
        // numeric.
        for (size_t c = 0; c < header.size() - 2; ++c)
            row.push_back(numeric[c] ? number(visits.at(r, c)) : text(visits.at(r, c)));
        const ReportVisit* links = linksOf(report, visits, r);
        // The Cell is filled directly because link() returns finished markup, which text() would
        // escape into visible tags. A missing visit or plot leaves the cell empty but keeps it in
        // place, so the folder does not slip into the route column.
        row.push_back({links && !links->routePlot.empty() ? link(links->routePlot, "route") : std::string()});
        const std::optional<fs::path> folder = links ? folderLink(links->folder, report.out) : std::nullopt;
        row.push_back({folder ? link(*folder, folder->generic_string()) : std::string()});
        rows.push_back(std::move(row));
    }
    return tableHtml(header, rows);
}

}  // namespace

codec::Result<std::string> studyReportHtml(const StudyReport& report) {
    // Both tables are parsed before any HTML is built, so the caller gets either a whole page or
    // an error.
    codec::Result<records::CsvTable> visits = records::CsvTable::parse(report.visits, "visits.csv");
    if (!visits) return visits.error();
    codec::Result<records::CsvTable> products = records::CsvTable::parse(report.products, "products.csv");
    if (!products) return products.error();
    const records::CsvTable& v = visits.value();
    // The counts here run over all rows of visits.csv, whatever their status, so they can be
    // higher than the visits counted under "Side by side".
    std::string html = fmt::format(
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Study report</title>\n"
        "<style>{}</style>\n</head>\n<body>\n<h1>Study report</h1>\n"
        "<p>{} visits of {} participants in {} conditions, with {} sessions. Times in seconds (s), ways in metres (m), "
        "money in the planogram's prices, shares of the participants from 0 to 1. Every figure is read from "
        "<a href=\"visits.csv\">visits.csv</a> and <a href=\"products.csv\">products.csv</a>; click a column's "
        "header to sort a table.</p>\n",
        kStyle, v.rows(), distinct(v, "participant"), distinct(v, "condition"), distinct(v, "session"));
    html += "<h2>The study</h2>\n" + manifestHtml(report);
    html += "<h2>Data quality</h2>\n" + qualityHtml(report);
    html +=
        "<h2>Side by side</h2>\n<p>Mean and median over the visits aggregated; the heatmaps share one scale.</p>\n" +
        comparisonHtml(v, report.groups) + productsOfGroupsHtml(products.value(), report.groups, report.byCondition);
    html += "<h3>Heatmaps</h3>\n" + heatmapsOfGroupsHtml(report.groups);
    html += "<h2>Every visit</h2>\n" + visitsHtml(report, v);
    // The script comes at the end of the body because it looks for the tables as soon as it runs;
    // placed in the head, it would find none.
    return html + "<script>" + kScript + "</script>\n</body>\n</html>\n";
}

}  // namespace analysis
