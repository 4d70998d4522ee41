// report.html read back by an independent checker (tests/analysis/check_report.py, Python's html.parser):
// a page built by hand with names that try to break out of it, and a study's page as `study aggregate
// --report` writes it, whose figures must be its tables'.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "analysis/HtmlText.h"
#include "analysis/StudyReport.h"
#include "tests/CommandOutput.h"
#include "tests/EnvironmentSetting.h"
#include "tests/FileText.h"
#include "tests/ScratchFolder.h"
#include "tests/analysis/AisleProgram.h"
#include "tests/study/CsvTable.h"

namespace {

namespace fs = std::filesystem;

using Table = std::vector<std::vector<std::string>>;  // header first

// Tests the escaping helpers, then the report page at two levels: built in memory from
// hand-written tables, and written by the real command after it has played a small study. In both
// cases the page goes to disk, the checker turns it into JSON, and Page holds the result with
// entities already decoded, so names compare with their raw form. Tables are found by their
// leading columns and cells by column name, which lets the same helper read the page and the CSV
// files it must agree with.
struct Page {
    std::vector<Table> tables;
    std::vector<std::string> links;
    std::string text;  // as a browser shows it, without script and style
};

// The page as the checker reads it; a page it finds at fault fails the test with each fault.
Page checkedPage(const fs::path& file) {
    // The script's path is relative, so the tests must run from the folder that holds tests/. With
    // exit code 0 the output is the JSON read below; with another code it is the text shown as the
    // failure.
    const Ran check = runCommand("python3 tests/analysis/check_report.py '" + file.string() + "'");
    if (check.code != 0) {
        ADD_FAILURE() << file << ":\n" << check.out;
        // A function that returns a value cannot use the ASSERT macros, which return nothing.
        // These helpers therefore record the failure and return something empty, and the calling
        // test goes on.
        return {};
    }
    const nlohmann::json page = nlohmann::json::parse(check.out);
    return {page["tables"].get<std::vector<Table>>(), page["links"].get<std::vector<std::string>>(),
            page["text"].get<std::string>()};
}

// The table whose header starts with these columns.
Table tableStarting(const Page& page, const std::vector<std::string>& columns) {
    // A table matches on its leading columns alone, whatever follows them. Where several match,
    // the first on the page wins, so tests that need both product tables collect them in a loop of
    // their own.
    for (const Table& table : page.tables)
        if (!table.empty() && table[0].size() >= columns.size() &&
            std::equal(columns.begin(), columns.end(), table[0].begin()))
            return table;
    ADD_FAILURE() << "no table starting with " << testing::PrintToString(columns);
    return {};
}

// Row 0 is the header, so data starts at row 1. The table must have a header and the row must
// exist; only an unknown column is reported.
std::string cell(const Table& table, size_t row, const std::string& column) {
    const auto at = std::find(table[0].begin(), table[0].end(), column);
    if (at == table[0].end()) {
        ADD_FAILURE() << "no column " << column;
        return {};
    }
    return table[row][static_cast<size_t>(at - table[0].begin())];
}

TEST(HtmlText, EscapesEveryByteThatCouldEndTextOrAnAttribute) {
    // An ampersand is escaped even where it already starts an entity: "&amp;" becomes "&amp;amp;",
    // which a browser shows as the five characters given. The byte 0xFF cannot occur in UTF-8, so
    // it turns into the visible text \xFF, while a valid sequence such as é passes unchanged.
    const struct {
        const char* name;
        std::string text;
        std::string html;
    } cases[] = {
        {"plain", "P01 Whole Milk", "P01 Whole Milk"},
        {"a tag", "<script>x</script>", "&lt;script&gt;x&lt;/script&gt;"},
        {"quotes", R"(a"b'c)", "a&quot;b&#39;c"},
        {"an entity already", "&amp;", "&amp;amp;"},
        {"invalid UTF-8", "a\xff<", "a\\xFF&lt;"},
        {"UTF-8 kept", "Café", "Café"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(analysis::htmlText(c.text), c.html);
    }
}

TEST(HtmlText, LinksKeepTheirFoldersAndEncodeTheRest) {
    EXPECT_EQ(analysis::urlPath("paths/P01-A.png"), "paths/P01-A.png");
    // Slashes and dots stay, so relative folders still work. A bare # or ? would start a fragment
    // or a query, and a bare % would be read as an escape, so they become %23, %3F and %25.
    EXPECT_EQ(analysis::urlPath("../study/P 1#?%/"), "../study/P%201%23%3F%25/");
    // With the quote turned into %22, a path cannot end the attribute that holds it and start
    // another.
    EXPECT_EQ(analysis::urlPath("\"onload=x"), "%22onload%3Dx");
}

// Holds both kinds of quote, both angle brackets and an ampersand, so one label tries each
// character that HtmlText must escape.
constexpr const char* kHostile = R"(<script>alert("P")</script>&x')";

// A study of two visits without a manifest, one of them killed, whose labels and product names try to
// break out of the page.
class StudyReportPage : public ::testing::Test {
protected:
    // Only the folder of P1 is created. The report below also names visits/gone, which is left out
    // on purpose so that its link has nothing to lead to.
    StudyReportPage() : folder_("study-report-page") {
        fs::create_directories(out() / "paths");
        fs::create_directories(folder_.path() / "visits" / "P1");
        std::ofstream(out() / "paths" / "P1.png") << "not read";
    }
    fs::path out() const { return folder_.path() / "agg"; }

    analysis::StudyReport report() const {
        analysis::StudyReport report;
        report.out = out();
        // The looked shares are 0.500 for A, 0.000 for B and 1.000 for C, and only C was bought. C
        // comes last here, so the page has to sort to show it first. The doubled quote in A's name
        // is how CSV writes a single one.
        report.products =
            "product,brand,name,amount,section,price,price_min,price_max,varies,participants,looked,dwell_mean,"
            "dwell_median,first_look_mean,first_look_median,bought\n"
            "Shelf/A,Brand,\"<b>Bold\"\" & milk</b>\",1 l,Milk,1.00,1.00,1.00,,2,0.500,1.000,1.000,,,0.000\n"
            "Shelf/B,Brand,Unseen,1 l,Milk,1.00,1.00,1.00,,2,0.000,0.000,0.000,,,0.000\n"
            "Shelf/C,Brand,Most looked,1 l,Milk,2.00,2.00,2.00,,2,1.000,0.500,0.500,,,0.500\n";
        // Both rows have the header's twelve fields; the killed visit leaves the seven after its
        // status empty. Its participant is kHostile in CSV quoting, the same label that the links
        // and problems below use.
        report.visits =
            "participant,session,condition,study,status,mode,seconds,items,total,walked_m,carried_m,"
            "seconds_at_till\n"
            "P1,,,,complete,store,10.000,2,3.50,4.000,0.000,1.000\n"
            "\"<script>alert(\"\"P\"\")</script>&x'\",,,,killed,,,,,,,\n";
        report.groups = {{true, "", "all participants", {}}};
        report.visitLinks = {{"P1", "", "", "paths/P1.png", folder_.path() / "visits" / "P1"},
                             {kHostile, "", "", {}, folder_.path() / "visits" / "gone"}};
        report.problems = {
            {kHostile, "", "", "", folder_.path() / "visits" / "gone", analysis::VisitState::Killed, "end \"killed\""}};
        report.versions = {{"", "0.1.0"}};
        return report;
    }

private:
    ScratchFolder folder_;
};

TEST_F(StudyReportPage, ShowsHostileNamesAsTextAndLinksOnlyWhatIsThere) {
    const codec::Result<std::string> html = analysis::studyReportHtml(report());
    ASSERT_TRUE(html);
    // The page links to both tables by bare name, so empty files stand beside it for those links
    // to reach. The std::string makes the comparison one of text, not of two pointers.
    for (const char* table : {"products.csv", "visits.csv", "report.html"})
        std::ofstream(out() / table) << (table == std::string("report.html") ? html.value() : "");
    // Searched in the raw HTML, because the checker's text has its entities decoded and would show
    // these names as they were given.
    EXPECT_EQ(html.value().find("<script>alert"), std::string::npos);
    EXPECT_EQ(html.value().find("<b>Bold"), std::string::npos);

    const Page page = checkedPage(out() / "report.html");
    EXPECT_NE(page.text.find("No study.json among the folders"), std::string::npos);
    const Table quality = tableStarting(page, {"participant", "session", "condition", "state", "why"});
    ASSERT_EQ(quality.size(), 2u);
    EXPECT_EQ(quality[1][0], kHostile);
    EXPECT_EQ(cell(quality, 1, "state"), "killed");
    EXPECT_EQ(cell(quality, 1, "why"), "end \"killed\"");

    // The most looked at first, a product no one looked at not at all; only what was bought is bought.
    const std::vector<std::string> productColumns{"product", "brand", "participants", "looked (share)"};
    // The looked and the bought table start with the same columns, so both are gathered here in
    // page order: looked first, then bought.
    std::vector<Table> products;
    for (const Table& table : page.tables)
        if (table[0].size() >= 4 && std::equal(productColumns.begin(), productColumns.end(), table[0].begin()))
            products.push_back(table);
    ASSERT_EQ(products.size(), 2u);
    // The header, then C and A; B has a looked share of 0.000 and gets no row.
    ASSERT_EQ(products[0].size(), 3u);
    EXPECT_EQ(products[0][1][0], "Most looked");
    EXPECT_EQ(products[0][2][0], "<b>Bold\" & milk</b>");
    ASSERT_EQ(products[1].size(), 2u);
    EXPECT_EQ(products[1][1][0], "Most looked");

    // The killed visit has neither a route nor a folder to open; the other has both.
    const Table visits = tableStarting(page, {"participant", "session", "condition", "study", "status"});
    ASSERT_EQ(visits.size(), 3u);
    EXPECT_EQ(cell(visits, 2, "route"), "");
    EXPECT_EQ(cell(visits, 2, "folder"), "");
    // Links are relative to the folder of the page, agg, so visits/P1 beside it is reached through
    // "..".
    EXPECT_EQ(cell(visits, 1, "folder"), "../visits/P1/");
    // The whole list is compared, in page order, so one extra link, such as one for the killed
    // visit, would fail the test.
    EXPECT_EQ(page.links, (std::vector<std::string>{"visits.csv", "products.csv", "paths/P1.png", "../visits/P1/"}));
}

TEST_F(StudyReportPage, RefusesATableThatCannotBeReadBack) {
    analysis::StudyReport broken = report();
    // Four fields under a header of twelve. The rows before it are well formed, so this line alone
    // makes the page fail, and the error must name the table it came from.
    broken.visits += "one,field,too,few\n";
    const codec::Result<std::string> html = analysis::studyReportHtml(broken);
    ASSERT_FALSE(html);
    EXPECT_NE(html.error().message().find("visits.csv"), std::string::npos) << html.error().message();
}

// Into the milk section by the cart's section panel, then buying the whole milk.
constexpr const char* kBuyTheMilk =
    "fps 30\nwait 1.5\nwalk 1\nwait 0.5\nlook Player/Cart/Buttons/Sections\npress Fire1\nwait 1.1\n"
    "look Player/SectionButtons/Milk\npress Fire1\nturn 0 -30\nwait 3\n"
    "look Shelves/Milk/WholeMilk 0.6\nlook Shelves/Milk/WholeMilk/Buy\nhold Fire2 0.3\nturn 0 -30\nwait 1.2\n";
constexpr const char* kStayAtTheDoor = "fps 30\nturn 0 -30\nwait 1\nwalk 0.5\nwait 1\n";

// Runs the real command to play visits into a scratch folder, so that the page can be compared
// with tables written from the same visits.
class StudyReportCommand : public ::testing::Test {
protected:
    StudyReportCommand() : folder_("study-report-command") {}
    fs::path path(const std::string& name) const { return folder_.path() / name; }

    // Condition A: one participant buys the milk, one stays at the door; B: two stay at the door.
    void playStudy() {
        // Each condition is a run of its own into the same study folder, so the second run adds
        // its visits to those of the first.
        for (const auto& [condition, scripts] :
             std::vector<std::pair<std::string, std::vector<std::string>>>{{"A", {"a1", "a2"}}, {"B", {"b1", "b2"}}}) {
            std::vector<std::string> args{"study",       "run",     "--scene", "Store", "--out",         path("study"),
                                          "--condition", condition, "--jobs",  "2",     "--sample-rate", "10"};
            for (const std::string& name : scripts) {
                const fs::path script = path("scripts") / (name + ".visit");
                fs::create_directories(script.parent_path());
                std::ofstream(script) << (name == "a1" ? kBuyTheMilk : kStayAtTheDoor);
                args.push_back(script);
            }
            const Ran run = aisle(args);
            ASSERT_EQ(run.code, 0) << run.out;
        }
    }

private:
    // Held as a member, so the setting lasts for the whole test, through the runs that play the
    // study and the one that aggregates it.
    EnvironmentSetting fixedTime_{"AISLE_FIXED_TIME", "2026-12-24T14:05:09.042+01:00"};
    ScratchFolder folder_;
};

// std::stod throws on a cell without a number, such as an empty one, and that fails the test.
double cellNumber(const std::string& text) { return std::stod(text); }

TEST_F(StudyReportCommand, ThePagesFiguresAreTheTablesAndItsLinksResolve) {
    playStudy();
    // b2 was planned and played, and only its folder goes. The aggregate must therefore report it
    // as missing, and --allow-incomplete lets the command still end with code 0.
    fs::remove_all(path("study") / "b2");
    const Ran aggregate = aisle({"study", "aggregate", path("study"), "--out", path("agg"), "--by", "condition",
                                 "--allow-incomplete", "--report"});
    ASSERT_EQ(aggregate.code, 0) << aggregate.out;
    EXPECT_NE(aggregate.out.find("  report.html\n"), std::string::npos) << aggregate.out;
    const Page page = checkedPage(path("agg") / "report.html");

    const CsvRows visitsCsv = readCsv(path("agg") / "visits.csv");
    const Table visits = tableStarting(page, {"participant", "session", "condition", "study", "status"});
    ASSERT_EQ(visits.size(), visitsCsv.size());
    // The page adds columns such as route and folder after those of visits.csv, so only as many
    // cells as the CSV row has are compared.
    for (size_t r = 1; r < visits.size(); ++r)
        EXPECT_EQ(std::vector<std::string>(visits[r].begin(), visits[r].begin() + visitsCsv[r].size()), visitsCsv[r]);
    EXPECT_EQ(cell(visits, 2, "route"), "route");
    EXPECT_EQ(cell(visits, 4, "participant"), "b2");
    EXPECT_EQ(cell(visits, 4, "route"), "") << "b2 is missing";
    // One route for each visit still there: a1, a2 and b1.
    EXPECT_EQ(std::count_if(page.links.begin(), page.links.end(),
                            [](const std::string& link) { return link.starts_with("paths/"); }),
              3);

    const Table quality = tableStarting(page, {"participant", "session", "condition", "state", "why"});
    ASSERT_EQ(quality.size(), 2u);
    EXPECT_EQ((std::vector<std::string>{quality[1][0], quality[1][2], quality[1][3]}),
              (std::vector<std::string>{"b2", "B", "missing"}));

    // Each condition's mean and median over its aggregated rows of visits.csv, to the places shown.
    const Table side = tableStarting(page, {"figure", "unit"});
    // From the page's name for a figure to the column of visits.csv it is worked out from. Figures
    // not listed here are skipped below.
    const std::map<std::string, std::string> figures{{"spend", "total"},
                                                     {"items", "items"},
                                                     {"visit length", "seconds"},
                                                     {"walked", "walked_m"},
                                                     {"in section Milk", "seconds_Milk"}};
    for (size_t r = 1; r < side.size(); ++r) {
        const auto figure = figures.find(side[r][0]);
        if (figure == figures.end()) continue;
        for (const std::string condition : {"A", "B"}) {
            SCOPED_TRACE(side[r][0] + " of " + condition);
            std::vector<double> values;
            for (size_t v = 1; v < visitsCsv.size(); ++v)
                if (cell(visitsCsv, v, "condition") == condition && cell(visitsCsv, v, "status") == "complete")
                    values.push_back(cellNumber(cell(visitsCsv, v, figure->second)));
            // A keeps both its visits; B keeps only b1, as the row of b2 is not complete.
            ASSERT_EQ(values.size(), condition == "A" ? 2u : 1u);
            // With one or two values the mean and the median are the same, so one number serves
            // both checks. Values 3 and 5 give 4; a lone 3 is both front and back and gives 3.
            const double mean = (values.front() + values.back()) / 2;
            // Rounding to two places moves a figure by at most 0.005; the rest of the tolerance is
            // slack for floating point.
            EXPECT_NEAR(cellNumber(cell(side, r, "condition " + condition + ": mean")), mean, 0.0051);
            EXPECT_NEAR(cellNumber(cell(side, r, "condition " + condition + ": median")), mean, 0.0051);
        }
    }
    // The first row matches the number of visits aggregated in each condition: two for A, one for
    // B without b2.
    EXPECT_EQ(cell(side, 1, "condition A: mean"), "2");
    EXPECT_EQ(cell(side, 1, "condition B: mean"), "1");

    // The milk, looked at and bought in A only, as products.csv's row of A gives it.
    const CsvRows productsCsv = readCsv(path("agg") / "products.csv");
    const std::vector<std::string> productColumns{"product", "brand", "participants", "looked (share)"};
    std::vector<Table> products;
    for (const Table& table : page.tables)
        if (table[0].size() >= 4 && std::equal(productColumns.begin(), productColumns.end(), table[0].begin()))
            products.push_back(table);
    ASSERT_EQ(products.size(), 2u) << "looked and bought of A; B's say no one looked or bought\n" << page.text;
    // The aggregate is split by condition, so a product's path alone does not pick a row; the
    // condition must match too.
    for (size_t r = 1; r < productsCsv.size(); ++r) {
        if (cell(productsCsv, r, "condition") != "A" || cell(productsCsv, r, "product") != "Shelves/Milk/WholeMilk")
            continue;
        for (const Table* table : {&products[0], &products[1]}) {
            ASSERT_GE(table->size(), 2u);
            // The page's product column shows the name from the CSV, not the path that its own
            // product column holds. The figures are compared as text, so the page must show them
            // with the same digits.
            EXPECT_EQ(cell(*table, 1, "product"), cell(productsCsv, r, "name"));
            EXPECT_EQ(cell(*table, 1, "looked (share)"), cell(productsCsv, r, "looked"));
            EXPECT_EQ(cell(*table, 1, "dwell_mean (s)"), cell(productsCsv, r, "dwell_mean"));
            EXPECT_EQ(cell(*table, 1, "bought (share)"), cell(productsCsv, r, "bought"));
        }
    }
    // B has no purchase, so the page says so in a sentence where A has a table.
    EXPECT_NE(page.text.find("No product was bought."), std::string::npos);

    for (const char* heatmap : {"heatmap-floor-A.png", "heatmap-floor-B.png"})
        EXPECT_NE(std::find(page.links.begin(), page.links.end(), heatmap), page.links.end()) << heatmap;
    const Table study = tableStarting(page, {"condition", "scene", "scene SHA-256"});
    ASSERT_EQ(study.size(), 3u);
    // A SHA-256 is 32 bytes, written as 64 hex digits.
    EXPECT_EQ(cell(study, 1, "scene SHA-256").size(), 64u);
    // The planned count for B stays at 2 although the folder of b2 is gone.
    EXPECT_EQ(cell(study, 2, "visits planned"), "2");
}

}  // namespace
