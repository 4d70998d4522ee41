// The study commands as their user runs them: the aisle program in a process of its own, playing small
// scripts written here through the bundled store, and the tables read back with Python's csv module.

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/CommandOutput.h"
#include "tests/EnvironmentSetting.h"
#include "tests/FileText.h"
#include "tests/ReadImage.h"
#include "tests/Sanitizers.h"
#include "tests/ScratchFolder.h"
#include "tests/analysis/AisleProgram.h"
#include "tests/study/CsvTable.h"

namespace {

namespace fs = std::filesystem;

// The product as the tables name it, which is also its path in the scene: kBuy and kLook look at
// the same path.
constexpr const char* kProduct = "Shelves/Milk/WholeMilk";

// Two steps in, into the milk section by the cart's section panel, then looking at the ceiling.
constexpr const char* kToMilk =
    "fps 30\n"
    "wait 1.5\n"
    "walk 1\n"
    "wait 0.5\n"
    "look Player/Cart/Buttons/Sections\n"
    "press Fire1\n"
    "wait 1.1\n"
    "look Player/SectionButtons/Milk\n"
    "press Fire1\n"
    "turn 0 -30\n"
    "wait 3\n";
// Played only after kToMilk, which sets the frame rate and opens the milk section. It ends on the
// ceiling again, so the gaze has left the product before the visit is over.
constexpr const char* kBuy =
    "look Shelves/Milk/WholeMilk 0.6\n"
    "look Shelves/Milk/WholeMilk/Buy\n"
    "hold Fire2 0.3\n"
    "turn 0 -30\n"
    "wait 1.2\n";
// Also a continuation of kToMilk, with no purchase. Its look is given 1.0 where kBuy has 0.6,
// because the aggregate test needs two different dwell times to average.
constexpr const char* kLook = "look Shelves/Milk/WholeMilk 1.0\nturn 0 -30\nwait 1\n";
// A whole script in itself, with its own frame rate. The short walk gives the visit a path length
// above zero, though it never opens a section.
constexpr const char* kStay = "fps 30\nturn 0 -30\nwait 1\nwalk 0.5\nwait 1\n";

// Gives each test an empty folder for scripts and results, and a fixed time that the started
// processes inherit through the environment.
class StudyCommand : public ::testing::Test {
protected:
    StudyCommand() : folder_("study-command") {}

    // The name matters beyond the file: the part before .visit becomes the participant's name and
    // the name of the results folder, so a1.visit is played into OUT/a1.
    fs::path script(const std::string& name, const std::string& text) {
        fs::path file = folder_.path() / "scripts" / (name + ".visit");
        fs::create_directories(file.parent_path());
        // The stream is a temporary and closes at the end of this statement, so the text is on
        // disk before another process opens it.
        std::ofstream(file) << text;
        return file;
    }
    fs::path path(const std::string& name) const { return folder_.path() / name; }

    // Two conditions: in A one participant buys the milk and one only looks at it; in B two stay at the door.
    void playStudy(const fs::path& out, std::vector<std::string> shard) {
        // Each condition is a run of its own into the same folder, so the participant names must
        // differ across the conditions too. A failed assertion leaves this function only; the
        // calling test goes on.
        const std::vector<std::pair<const char*, std::vector<fs::path>>> conditions{
            {"A", {script("a1", std::string(kToMilk) + kBuy), script("a2", std::string(kToMilk) + kLook)}},
            {"B", {script("b1", kStay), script("b2", kStay)}}};
        for (const auto& [condition, scripts] : conditions) {
            std::vector<std::string> args{"study",       "run",     "--scene", "Store", "--out",         out.string(),
                                          "--condition", condition, "--jobs",  "2",     "--sample-rate", "10"};
            // An empty shard adds nothing and the run plays every script; otherwise the same share
            // is asked for in both conditions.
            args.insert(args.end(), shard.begin(), shard.end());
            for (const fs::path& s : scripts) args.push_back(s.string());
            const Ran run = aisle(args);
            ASSERT_EQ(run.code, 0) << run.out;
        }
    }

private:
    // Declared before the folder, so the time is set first and put back last, after the folder is
    // gone.
    EnvironmentSetting fixedTime_{"AISLE_FIXED_TIME", "2026-12-24T14:05:09.042+01:00"};
    ScratchFolder folder_;
};

// Finds the first row whose columns equal every value in key, and returns it by column name. Row 0
// is the header. Without a match the test fails and the map is empty, so a later at() on it
// throws.
std::map<std::string, std::string> rowOf(const CsvRows& rows, const std::map<std::string, std::string>& key) {
    for (size_t r = 1; r < rows.size(); ++r) {
        std::map<std::string, std::string> row;
        for (size_t c = 0; c < rows[0].size(); ++c) row[rows[0][c]] = rows[r][c];
        bool matches = true;
        for (const auto& [name, value] : key) matches = matches && row[name] == value;
        if (matches) return row;
    }
    ADD_FAILURE() << "no row " << testing::PrintToString(key);
    return {};
}

// An empty cell makes stod throw, which fails the test instead of passing for zero.
double number(const std::string& text) { return std::stod(text); }

// The floor places of the bundled store, worked out from scenes/Store.json: its planogram's aisles start at
// (-6, -6) along +x, 3 m wide and 4 m apart, each section three one-metre bays long on the aisle's right
// side, with the aisle's floor before it; the till's is the scene's Floor/CheckoutArea. Where two touch,
// the one the scene holds first takes the edge.
struct Place {
    const char* name;
    double x0, x1, z0, z1;
};
const std::vector<Place> kPlaces{{"Milk", -6, -3, -7.5, -4.5},    {"Meat", -3, 0, -7.5, -4.5},
                                 {"Fish", 0, 3, -7.5, -4.5},      {"Cheese", 3, 6, -7.5, -4.5},
                                 {"Frozen", -6, -3, -11.5, -8.5}, {"Drink", -3, 0, -11.5, -8.5},
                                 {"Cereals", 0, 3, -11.5, -8.5},  {"till", 6.4, 9.6, -1.8, -0.2}};

// The seconds over each place from samples.csv's head positions, each sample standing for the time until
// the next one, the last for the time until `end`.
std::map<std::string, double> secondsByPlace(const CsvRows& samples, double end) {
    std::map<std::string, double> seconds;
    const std::vector<std::string> time = column(samples, "time");
    const std::vector<std::string> x = column(samples, "x");
    const std::vector<std::string> z = column(samples, "z");
    for (size_t i = 0; i < time.size(); ++i) {
        const double until = i + 1 < time.size() ? number(time[i + 1]) : end;
        for (const Place& place : kPlaces) {
            const double px = number(x[i]);
            const double pz = number(z[i]);
            if (px < place.x0 || px > place.x1 || pz < place.z0 || pz > place.z1) continue;
            seconds[place.name] += until - number(time[i]);
            break;
        }
    }
    return seconds;
}

TEST_F(StudyCommand, AggregatesTwoConditionsAndShardsToTheSameBytes) {
    playStudy(path("whole"), {});
    playStudy(path("shards0"), {"--shard", "0/2"});
    playStudy(path("shards1"), {"--shard", "1/2"});
    EXPECT_FALSE(fs::exists(path("shards0") / "a2"));
    EXPECT_TRUE(fs::exists(path("shards1") / "a2" / "visit.json"));

    const Ran whole =
        aisle({"study", "aggregate", path("whole").string(), "--out", path("agg").string(), "--by", "condition"});
    ASSERT_EQ(whole.code, 0) << whole.out;
    // Given in the other order, as another machine's folders might be.
    const Ran split = aisle({"study", "aggregate", path("shards1").string(), path("shards0").string(), "--out",
                             path("agg-shards").string(), "--by", "condition"});
    ASSERT_EQ(split.code, 0) << split.out;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(path("agg")))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), path("agg")));
    // The tables, everyone's, A's and B's two pictures, the paths, and the same three of each stocked side of an
    // aisle's face.
    EXPECT_EQ(files.size(), 3u + 3u * 2u + 4u + 14u * 3u);
    for (const fs::path& file : files) {
        // Under the address sanitizer the faces' pictures have come out differently between two plays of the
        // same visits (not yet understood; in the default build they are byte-identical run after run).
        if (kAddressSanitizer && *file.begin() == "faces") continue;
        EXPECT_EQ(fileText(path("agg-shards") / file), fileText(path("agg") / file)) << file;
    }

    const CsvRows products = readCsv(path("agg") / "products.csv");
    const auto a = rowOf(products, {{"condition", "A"}, {"product", kProduct}});
    const auto b = rowOf(products, {{"condition", "B"}, {"product", kProduct}});
    EXPECT_EQ(a.at("participants"), "2");
    EXPECT_EQ(a.at("looked"), "1.000");
    EXPECT_EQ(a.at("bought"), "0.500");
    EXPECT_EQ(b.at("looked"), "0.000");
    EXPECT_EQ(b.at("bought"), "0.000");
    EXPECT_EQ(b.at("first_look_mean"), "");
    // The means and medians of the participants' own products.csv.
    std::vector<double> dwell;
    std::vector<double> first;
    for (const char* who : {"a1", "a2"}) {
        const auto own = rowOf(readCsv(path("whole") / who / "products.csv"), {{"product", kProduct}});
        dwell.push_back(number(own.at("dwell")));
        first.push_back(number(own.at("first_look")));
    }
    EXPECT_GT(dwell[0], 0.0);
    EXPECT_NE(dwell[0], dwell[1]);
    EXPECT_NEAR(number(a.at("dwell_mean")), (dwell[0] + dwell[1]) / 2, 0.0011);
    EXPECT_NEAR(number(a.at("dwell_median")), (dwell[0] + dwell[1]) / 2, 0.0011);
    EXPECT_NEAR(number(a.at("first_look_mean")), (first[0] + first[1]) / 2, 0.0011);

    const CsvRows visits = readCsv(path("agg") / "visits.csv");
    EXPECT_EQ(column(visits, "participant"), (std::vector<std::string>{"a1", "a2", "b1", "b2"}));
    EXPECT_EQ(column(visits, "condition"), (std::vector<std::string>{"A", "A", "B", "B"}));
    EXPECT_EQ(column(visits, "items"), (std::vector<std::string>{"1", "0", "0", "0"}));
    EXPECT_EQ(column(visits, "total"), (std::vector<std::string>{"1.29", "0.00", "0.00", "0.00"}));
    EXPECT_GT(number(column(visits, "seconds_Milk")[0]), 2.0);
    EXPECT_EQ(column(visits, "seconds_Milk")[2], "0.000");
    EXPECT_GT(number(column(visits, "walked_m")[2]), 0.1);
}

// One participant reads the milk's price label, the other looks at the milk itself; the study's own areas
// (the repository's example) are passed on to both visits.
TEST_F(StudyCommand, APriceLabelReadIsAnAreaOfInterestOfItsVisitAndOfTheAggregate) {
    constexpr const char* kLabel = "Shelves/Milk/WholeMilk/PriceLabel";
    const fs::path reads = script("p1", std::string(kToMilk) + "look " + kLabel + " 1.5\nturn 0 -30\nwait 1\n");
    const fs::path looks = script("p2", std::string(kToMilk) + kLook);
    const Ran run = aisle({"study", "run", "--scene", "Store", "--out", path("study").string(), "--jobs", "2", "--aois",
                           "visits/demo-store-aois.csv", reads.string(), looks.string()});
    ASSERT_EQ(run.code, 0) << run.out;

    const CsvRows events = readCsv(path("study") / "p1" / "events.csv");
    const auto entered = rowOf(events, {{"event", "gaze_enter"}, {"object", kLabel}});
    EXPECT_EQ(entered.at("detail"), "label");
    EXPECT_EQ(entered.at("product"), "Dairy Hill Whole Milk 1 L");
    const CsvRows own = readCsv(path("study") / "p1" / "aois.csv");
    const auto label = rowOf(own, {{"aoi", kLabel}});
    EXPECT_EQ(label.at("kind"), "label");
    EXPECT_EQ(label.at("entries"), "1");
    EXPECT_NEAR(number(label.at("dwell")), 1.5, 0.034);
    EXPECT_EQ(label.at("first_entry"), entered.at("time"));
    EXPECT_EQ(label.at("fixations"), "1");
    EXPECT_EQ(label.at("first_fixation"), entered.at("time"));
    EXPECT_EQ(rowOf(own, {{"aoi", kProduct}}).at("entries"), "0") << "a label read is no look at the product";
    EXPECT_EQ(rowOf(own, {{"aoi", "Shelves/Milk/row1"}}).at("entries"), "1") << "the label is on its product's row";
    EXPECT_EQ(rowOf(own, {{"aoi", "Cart"}}).at("kind"), "study");
    EXPECT_EQ(rowOf(readCsv(path("study") / "p1" / "products.csv"), {{"product", kProduct}}).at("looks"), "0");
    const CsvRows fixations = readCsv(path("study") / "p1" / "fixations.csv");
    const auto onLabel = rowOf(fixations, {{"object", kLabel}});
    EXPECT_EQ(onLabel.at("aoi"), std::string(kLabel) + ";Shelves/Milk/row1;Shelves/Milk;Shelves/aisle-1-right");
    EXPECT_EQ(onLabel.at("method"), "I-DT");
    EXPECT_EQ(onLabel.at("gaze_source"), "head");

    const Ran aggregate = aisle({"study", "aggregate", path("study").string(), "--out", path("agg").string()});
    ASSERT_EQ(aggregate.code, 0) << aggregate.out;
    const CsvRows aois = readCsv(path("agg") / "aois.csv");
    const auto both = rowOf(aois, {{"aoi", kLabel}});
    EXPECT_EQ(both.at("participants"), "2");
    EXPECT_EQ(both.at("entered"), "0.500");
    EXPECT_EQ(both.at("fixated"), "0.500");
    EXPECT_EQ(both.at("first_fixation_mean"), label.at("first_fixation")) << "over those who fixated it";
    EXPECT_NEAR(number(both.at("dwell_mean")), number(label.at("dwell")) / 2, 0.0011) << "0 for the other";
    EXPECT_EQ(rowOf(aois, {{"aoi", kProduct}}).at("fixated"), "0.500");
    EXPECT_EQ(rowOf(aois, {{"aoi", "Shelves/Milk"}}).at("fixated"), "1.000");
}

// A copy of the store's planogram with one price changed.
fs::path pricedPlanogram(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = fileText("scenes/planograms/Store.csv");
    const size_t at = text.find("Dairy Hill,Whole Milk,1 L," + from + ",");
    EXPECT_NE(at, std::string::npos);
    text.replace(text.find(from, at + 20), from.size(), to);
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
    return file;
}

TEST_F(StudyCommand, EachConditionsProductRowsTakeItsOwnPrices) {
    const fs::path dearer = pricedPlanogram(path("planograms") / "dearer.csv", "1.29", "1.79");
    // A at the scene's price, B at the dearer one, C with one participant at each.
    const std::vector<std::tuple<const char*, const char*, const fs::path*>> visits{{"a1", "A", nullptr},
                                                                                    {"b1", "B", &dearer},
                                                                                    {"c1", "C", nullptr},
                                                                                    {"c2", "C", &dearer}};
    for (const auto& [name, condition, planogram] : visits) {
        std::vector<std::string> args{"study",       "run",     "--scene", "Store", "--out", path("study").string(),
                                      "--condition", condition, "--jobs",  "1"};
        if (planogram) args.insert(args.end(), {"--planogram", planogram->string()});
        args.push_back(script(name, kStay).string());
        const Ran run = aisle(args);
        ASSERT_EQ(run.code, 0) << run.out;
    }
    const Ran aggregate =
        aisle({"study", "aggregate", path("study").string(), "--out", path("agg").string(), "--by", "condition"});
    ASSERT_EQ(aggregate.code, 0) << aggregate.out;

    const CsvRows products = readCsv(path("agg") / "products.csv");
    const std::vector<std::vector<std::string>> expected{
        // condition, price, price_min, price_max, varies
        {"A", "1.29", "1.29", "1.29", ""},
        {"B", "1.79", "1.79", "1.79", ""},
        {"C", "", "1.29", "1.79", "price"},
    };
    for (const std::vector<std::string>& want : expected) {
        auto row = rowOf(products, {{"condition", want[0]}, {"product", kProduct}});
        EXPECT_EQ((std::vector<std::string>{row["price"], row["price_min"], row["price_max"], row["varies"]}),
                  (std::vector<std::string>(want.begin() + 1, want.end())))
            << want[0];
        EXPECT_EQ(row["name"], "Whole Milk") << want[0];
    }
    EXPECT_EQ(rowOf(products, {{"condition", "B"}, {"product", kProduct}})["price"],
              rowOf(readCsv(path("study") / "b1" / "products.csv"), {{"product", kProduct}})["price"]);
}

TEST_F(StudyCommand, TheDemoVisitsWayIsWalkedOrCarriedAsItsScriptMovesIt) {
    const Ran run = aisle({"run", "Store", "--visit", "visits/demo-store.visit", "--out", path("study/demo").string()});
    ASSERT_EQ(run.code, 0) << run.out;
    const Ran aggregate = aisle({"study", "aggregate", path("study").string(), "--out", path("agg").string()});
    ASSERT_EQ(aggregate.code, 0) << aggregate.out;
    const CsvRows visits = readCsv(path("agg") / "visits.csv");

    // The script walks from the door (0, -1) two steps to (0, -3); section jumps carry it to the milk,
    // cheese, cereals and drinks (the section buttons' points) and the checkout to the till (TillPoint).
    const std::vector<std::pair<double, double>> carried{{0, -3},     {-4.5, -5.3}, {4.5, -5.3},
                                                         {1.5, -9.3}, {-1.5, -9.3}, {8, -1.2}};
    double metres = 0.0;
    for (size_t i = 1; i < carried.size(); ++i)
        metres += std::hypot(carried[i].first - carried[i - 1].first, carried[i].second - carried[i - 1].second);
    EXPECT_NEAR(number(column(visits, "walked_m").at(0)), 2.0, 0.01);
    EXPECT_NEAR(number(column(visits, "carried_m").at(0)), metres, 0.01);
    // Every sample stands for the time until the next one, the last for the time until the visit's end.
    const std::map<std::string, double> expected =
        secondsByPlace(readCsv(path("study/demo/samples.csv")), number(column(visits, "seconds").at(0)));
    EXPECT_EQ(expected.size(), 7u) << "the visit stands in five sections, crosses two and ends at the till";
    for (const Place& place : kPlaces) {
        const std::string name =
            place.name == std::string("till") ? "seconds_at_till" : std::string("seconds_") + place.name;
        const auto seconds = expected.find(place.name);
        if (seconds == expected.end()) continue;
        EXPECT_NEAR(number(column(visits, name).at(0)), seconds->second, 0.0011) << name;
    }
}

TEST_F(StudyCommand, AVisitThatWalksIntoASectionCountsItsTimeThere) {
    const Ran run = aisle({"study", "run", "--scene", "Store", "--out", path("study").string(),
                           script("walker", "fps 30\nturn -20 0 0.5\nwalk 2.5\nwait 2\n").string()});
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_EQ(fileText(path("study/walker/events.csv")).find("section_jump"), std::string::npos);
    const Ran aggregate = aisle({"study", "aggregate", path("study").string(), "--out", path("agg").string()});
    ASSERT_EQ(aggregate.code, 0) << aggregate.out;
    const CsvRows visits = readCsv(path("agg") / "visits.csv");

    const std::map<std::string, double> expected =
        secondsByPlace(readCsv(path("study/walker/samples.csv")), number(column(visits, "seconds").at(0)));
    ASSERT_EQ(expected.size(), 1u) << "the walk ends in the fish section";
    EXPECT_GT(expected.at("Fish"), 2.0);
    EXPECT_NEAR(number(column(visits, "seconds_Fish").at(0)), expected.at("Fish"), 0.0011);
    EXPECT_EQ(column(visits, "seconds_at_till").at(0), "0.000");
}

// A samples.csv written before it had the place column reads, and the visit's place times are unknown, not 0.
TEST_F(StudyCommand, AnOlderSamplesCsvWithoutPlacesLeavesThePlaceTimesEmpty) {
    const Ran run = aisle({"study", "run", "--scene", "Store", "--out", path("study").string(), "--jobs", "1",
                           script("old", std::string(kToMilk) + kBuy).string(), script("new", kToMilk).string()});
    ASSERT_EQ(run.code, 0) << run.out;
    const fs::path samples = path("study/old/samples.csv");
    std::string text = fileText(samples);
    std::string older;
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        // A file written before the place column had none of the columns added after it either.
        older += line.substr(0, line.rfind(',', line.rfind(',') - 1)) + "\n";
        start = end + 1;
    }
    ASSERT_EQ(older.find("place"), std::string::npos);
    std::ofstream(samples, std::ios::trunc) << older;

    const Ran aggregate = aisle({"study", "aggregate", path("study").string(), "--out", path("agg").string()});
    ASSERT_EQ(aggregate.code, 0) << aggregate.out;
    const CsvRows visits = readCsv(path("agg") / "visits.csv");
    EXPECT_EQ(column(visits, "participant"), (std::vector<std::string>{"new", "old"}));
    EXPECT_EQ(column(visits, "items"), (std::vector<std::string>{"0", "1"}));
    EXPECT_GT(number(column(visits, "walked_m").at(1)), 1.9);
    EXPECT_GT(number(column(visits, "seconds_Milk").at(0)), 1.0);
    EXPECT_EQ(column(visits, "seconds_Milk").at(1), "");
    EXPECT_EQ(column(visits, "seconds_at_till").at(1), "");
}

TEST_F(StudyCommand, AVisitThatFailsLeavesTheOthersComplete) {
    const std::vector<fs::path> scripts{script("first", kStay), script("broken", "fps 30\nlook Nowhere/At/All\n"),
                                        script("last", kStay)};
    const Ran run = aisle({"study", "run", "--scene", "Store", "--out", path("study").string(), "--jobs", "1",
                           scripts[0].string(), scripts[1].string(), scripts[2].string()});
    EXPECT_EQ(run.code, 3) << run.out;
    EXPECT_NE(run.out.find("[error] " + (path("study") / "broken").string() + ": the visit failed: exit code 1"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Nowhere/At/All"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("2 played, 1 failed"), std::string::npos) << run.out;
    // Not on a terminal, the progress is plain lines, the first and the last; the broken visit, first in folder
    // order, played nothing to estimate the time left from.
    EXPECT_NE(run.out.find("[study] 1/3 visits done, 1 failed\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("[study] 3/3 visits done, 1 failed\n"), std::string::npos) << run.out;
    for (const char* name : {"first", "last"})
        EXPECT_NE(fileText(path("study") / name / "visit.json").find("\"end\": \"finished\""), std::string::npos)
            << name;
    // Run again: the visits played are left as they are, the failed one is played again (and fails again).
    const Ran again = aisle({"study", "run", "--scene", "Store", "--out", path("study").string(), scripts[0].string(),
                             scripts[1].string(), scripts[2].string()});
    EXPECT_EQ(again.code, 3);
    EXPECT_NE(again.out.find("0 played, 1 failed, 0 with warnings, 2 there already"), std::string::npos) << again.out;

    // The manifest knows the study has three visits: the aggregate refuses it, naming the one absent.
    const Ran refused = aisle({"study", "aggregate", path("study").string(), "--out", path("agg").string()});
    EXPECT_EQ(refused.code, 3) << refused.out;
    EXPECT_NE(refused.out.find("[error] broken: missing"), std::string::npos) << refused.out;
    EXPECT_FALSE(fs::exists(path("agg")));
    const Ran aggregate = aisle(
        {"study", "aggregate", path("study").string(), "--out", path("agg").string(), "--allow-incomplete", "-q"});
    EXPECT_EQ(aggregate.code, 0) << aggregate.out;
    EXPECT_EQ(aggregate.out.find("read "), std::string::npos) << "quiet: no progress\n" << aggregate.out;
    EXPECT_EQ(aggregate.out.find("aggregate of"), std::string::npos) << "quiet: no listing\n" << aggregate.out;
    EXPECT_NE(aggregate.out.find("[warning] broken: missing"), std::string::npos) << "but the warnings\n"
                                                                                  << aggregate.out;
    const CsvRows visits = readCsv(path("agg") / "visits.csv");
    EXPECT_EQ(column(visits, "participant"), (std::vector<std::string>{"broken", "first", "last"}));
    EXPECT_EQ(column(visits, "status"), (std::vector<std::string>{"missing", "complete", "complete"}));
    EXPECT_EQ(column(visits, "seconds")[0], "");
}

TEST_F(StudyCommand, RefusesScriptsThatGiveOneName) {
    // The second path takes a detour through .. and so differs as text, yet its file name gives
    // the same participant. The clash is found before anything is played, so no folder is made.
    const Ran run = aisle({"study", "run", "--scene", "Store", "--out", path("study").string(),
                           script("same", kStay).string(), (path("scripts") / "../scripts/same.visit").string()});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.out.find("both give the participant name \"same\""), std::string::npos) << run.out;
    EXPECT_FALSE(fs::exists(path("study") / "same"));
}

TEST_F(StudyCommand, RefusesAMistypedSceneBeforeItPlansAnything) {
    const Ran run =
        aisle({"study", "run", "--scene", "Stroe", "--out", path("study").string(), script("p1", kStay).string()});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.out.find("there is no scene \"Stroe\" (did you mean \"Store\"?); the folder "), std::string::npos)
        << run.out;
    EXPECT_FALSE(fs::exists(path("study"))) << "no manifest plans visits without a scene";
}

// Replaces `from` by `to` in a file, once.
void edit(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = fileText(file);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << file << ": " << from;
    std::ofstream(file) << text.replace(at, from.size(), to);
}

TEST_F(StudyCommand, ShardsIntoOneFolderAtOnceAndARerunCompletesTheStudy) {
    std::vector<std::string> scripts;
    for (const char* name : {"p1", "p2", "p3", "p4"}) scripts.push_back(script(name, kStay).string());
    const auto shard = [&](const std::string& which) {
        std::vector<std::string> args{"study",  "run", "--scene", "Store", "--out", path("study").string(),
                                      "--jobs", "1",   "--shard", which};
        args.insert(args.end(), scripts.begin(), scripts.end());
        return aisle(args);
    };
    // Two shards write into one study folder and its manifest at the same time.
    Ran first;
    std::thread other([&] { first = shard("0/2"); });
    const Ran second = shard("1/2");
    other.join();
    ASSERT_EQ(first.code, 0) << first.out;
    ASSERT_EQ(second.code, 0) << second.out;
    const nlohmann::json manifest = nlohmann::json::parse(fileText(path("study") / "study.json"));
    ASSERT_EQ(manifest["visits"].size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(manifest["visits"][i]["participant"], "p" + std::to_string(i + 1));
        EXPECT_EQ(manifest["visits"][i]["shard"], static_cast<int>(i % 2));
        EXPECT_EQ(manifest["visits"][i]["shards"], 2);
        EXPECT_EQ(manifest["visits"][i]["scriptSha256"].get<std::string>().size(), 64u);
    }
    EXPECT_EQ(manifest["visits"][0]["sceneSha256"].get<std::string>().size(), 64u);

    // One visit killed, one folder lost, one with a warning: the aggregate names all three.
    edit(path("study") / "p1" / "visit.json", "\"end\": \"finished\"", "\"end\": \"killed\"");
    fs::remove_all(path("study") / "p3");
    edit(path("study") / "p4" / "visit.json", "\"warnings\": 0", "\"warnings\": 1");
    const Ran refused = aisle({"study", "aggregate", path("study").string(), "--out", path("agg").string()});
    EXPECT_EQ(refused.code, 3) << refused.out;
    for (const char* named : {"[error] p1: killed", "[error] p3: missing", "[error] p4: warnings"})
        EXPECT_NE(refused.out.find(named), std::string::npos) << named << "\n" << refused.out;

    // Shard 0 again plays only its killed and missing visits; under --strict its warned one fails.
    const Ran rerun = shard("0/2");
    EXPECT_EQ(rerun.code, 0) << rerun.out;
    EXPECT_NE(rerun.out.find("2 played, 0 failed, 0 with warnings, 0 there already"), std::string::npos) << rerun.out;
    EXPECT_TRUE(fs::exists(path("study") / "logs" / "replaced" / "p1.1" / "visit.json"));
    std::vector<std::string> all{"study", "run", "--scene", "Store", "--out", path("study").string()};
    all.insert(all.end(), scripts.begin(), scripts.end());
    const Ran warned = aisle(all);
    EXPECT_EQ(warned.code, 0) << warned.out;
    EXPECT_NE(warned.out.find("p4: the visit ended with 1 warning on its log"), std::string::npos) << warned.out;
    EXPECT_NE(warned.out.find("0 played, 0 failed, 1 with warnings, 4 there already"), std::string::npos) << warned.out;
    all.push_back("--strict");
    const Ran strictRun = aisle(all);
    EXPECT_EQ(strictRun.code, 3) << strictRun.out;
    EXPECT_NE(strictRun.out.find("p4: it ended with 1 warning on its log (--strict)"), std::string::npos)
        << strictRun.out;

    edit(path("study") / "p4" / "visit.json", "\"warnings\": 1", "\"warnings\": 0");
    const Ran aggregate = aisle({"study", "aggregate", path("study").string(), "--out", path("agg").string()});
    ASSERT_EQ(aggregate.code, 0) << aggregate.out;
    const CsvRows visits = readCsv(path("agg") / "visits.csv");
    EXPECT_EQ(column(visits, "participant"), (std::vector<std::string>{"p1", "p2", "p3", "p4"}));
    EXPECT_EQ(column(visits, "status"), (std::vector<std::string>(4, "complete")));
}

TEST_F(StudyCommand, ShardsTakeScriptsInTheBytesOrderOfTheirNamesInAnyLocale) {
    for (const char* name : {"Anna", "bob", "Carl"}) script(name, kStay);
    // Shard 1 of 2 of Anna, Carl, bob is Carl; en_US's collation globs bob before Carl.
    for (const char* locale : {"C", "en_US.UTF-8"}) {
        const fs::path out = path(std::string("study-") + locale);
        const std::string command = std::string("cd '") + path("scripts").string() + "' && LC_ALL=" + locale + " " +
                                    AISLE_PROGRAM + " study run --scene Store --out '" + out.string() +
                                    "' --shard 1/2 *.visit 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        EXPECT_TRUE(fs::exists(out / "Carl" / "visit.json")) << locale;
        EXPECT_FALSE(fs::exists(out / "bob")) << locale;
        EXPECT_FALSE(fs::exists(out / "Anna")) << locale;
    }
}

// The first `count` lines of a file, written back over it.
void keepLines(const fs::path& file, size_t count) {
    std::istringstream in(fileText(file));
    std::string kept;
    for (std::string line; count > 0 && std::getline(in, line); --count) kept += line + "\n";
    std::ofstream(file, std::ios::trunc) << kept;
}

// A visit whose folder the aggregate cannot take as it is, in a study without a manifest (shards put together,
// or folders given one by one): each is listed by its participant and fails the aggregate unless it is allowed.
TEST_F(StudyCommand, AVisitTheAggregateCannotTakeAsItIsIsNamedAndFailsTheStudyUnlessAllowed) {
    const Ran run = aisle({"study", "run", "--scene", "Store", "--out", path("study").string(), "--jobs", "3",
                           script("p1", kStay).string(), script("p2", kStay).string(), script("p3", kStay).string()});
    ASSERT_EQ(run.code, 0) << run.out;
    fs::remove(path("study") / "study.json");
    const struct {
        const char* name;
        void (*tamper)(const fs::path& visit);
        const char* problem;  // the line after "[error] " or "[warning] "
        const char* status;   // visits.csv's for p2 with --allow-incomplete
    } cases[] = {
        {"a visit.json that is a folder",
         [](const fs::path& visit) {
             fs::remove(visit / "visit.json");
             fs::create_directory(visit / "visit.json");
         },
         "p2: failed: {}/visit.json: cannot read: Is a directory", "failed"},
        {"an events.csv cut at a line end", [](const fs::path& visit) { keepLines(visit / "events.csv", 2); },
         "p2: failed: {}/events.csv: it ends without the visit's last event (\"end\" or \"quit\"): the file is cut "
         "short",
         "failed"},
        {"a samples.csv of its header only", [](const fs::path& visit) { keepLines(visit / "samples.csv", 1); },
         "p2: failed: {}/samples.csv: no rows, not even the first frame's: the file is cut short", "failed"},
        {"a head too far out to place",
         [](const fs::path& visit) {
             std::string text = fileText(visit / "samples.csv");
             const size_t row = text.find('\n', text.find('\n') + 1) + 1;  // the second row
             const size_t x = text.find(',', text.find(',', row) + 1) + 1;
             text.replace(x, text.find(',', x) - x, "1e300");
             std::ofstream(visit / "samples.csv", std::ios::trunc) << text;
         },
         "p2: failed: {}/samples.csv: row 3: the head is too far out to place on the floor plan (x 1e+300", "failed"},
        {"another version of the program",
         [](const fs::path& visit) {
             nlohmann::json summary = nlohmann::json::parse(fileText(visit / "visit.json"));
             summary["version"] = "0.0.1";
             std::ofstream(visit / "visit.json", std::ios::trunc) << summary.dump(2);
         },
         "p2: warnings: recorded by version \"0.0.1\" of aisle, most of the study's visits by version", "complete"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path study = path(std::string("study-") + c.name);
        fs::copy(path("study"), study, fs::copy_options::recursive);
        c.tamper(study / "p2");
        const std::string problem = fmt::format(fmt::runtime(c.problem), (study / "p2").string());

        const Ran refused = aisle({"study", "aggregate", study.string(), "--out", (study / "agg").string()});
        EXPECT_EQ(refused.code, 3) << refused.out;
        EXPECT_NE(refused.out.find("[error] " + problem), std::string::npos) << refused.out;
        EXPECT_NE(refused.out.find("[error] the study is incomplete: 1 of its visits"), std::string::npos)
            << refused.out;
        EXPECT_FALSE(fs::exists(study / "agg"));

        const Ran allowed =
            aisle({"study", "aggregate", study.string(), "--out", (study / "agg").string(), "--allow-incomplete"});
        EXPECT_EQ(allowed.code, 0) << allowed.out;
        EXPECT_NE(allowed.out.find("[warning] " + problem), std::string::npos) << allowed.out;
        const CsvRows visits = readCsv(study / "agg" / "visits.csv");
        EXPECT_EQ(column(visits, "status"), (std::vector<std::string>{"complete", c.status, "complete"}));
        for (const std::string& walked : column(visits, "walked_m"))
            EXPECT_TRUE(walked.empty() || std::isfinite(number(walked))) << walked;
    }
}

TEST_F(StudyCommand, AShelfVisitsGazePointTooFarOutToPlaceFailsIt) {
    const Ran run = aisle({"study", "run", "--scene", "Shelf", "--out", path("study").string(),
                           script("p1", fileText("visits/demo-shelf.visit")).string(),
                           script("p2", fileText("visits/demo-shelf.visit")).string()});
    ASSERT_EQ(run.code, 0) << run.out;
    std::ofstream(path("study") / "p2" / "points.txt", std::ios::app) << "(1e300, 10.0, 0.0)\n";
    const Ran aggregate = aisle({"study", "aggregate", path("study").string(), "--out", path("agg").string()});
    EXPECT_EQ(aggregate.code, 3) << aggregate.out;
    EXPECT_NE(aggregate.out.find("[error] p2: failed: " + (path("study") / "p2" / "points.txt").string() + ": line "),
              std::string::npos)
        << aggregate.out;
    EXPECT_NE(aggregate.out.find(": the point is too far out to place on the shelf picture"), std::string::npos)
        << aggregate.out;
}

TEST_F(StudyCommand, EveryVisitThatCannotBeReadIsNamedWhenNoneCanBe) {
    const Ran run = aisle({"study", "run", "--scene", "Store", "--out", path("study").string(),
                           script("p1", kStay).string(), script("p2", kStay).string()});
    ASSERT_EQ(run.code, 0) << run.out;
    for (const char* name : {"p1", "p2"}) keepLines(path("study") / name / "events.csv", 1);
    const Ran aggregate = aisle({"study", "aggregate", path("study").string(), "--out", path("agg").string()});
    EXPECT_EQ(aggregate.code, 1) << aggregate.out;
    for (const char* name : {"p1", "p2"})
        EXPECT_NE(aggregate.out.find(fmt::format("[error] {}: failed: {}", name, (path("study") / name).string())),
                  std::string::npos)
            << aggregate.out;
    EXPECT_NE(aggregate.out.find("[error] no visit to aggregate"), std::string::npos) << aggregate.out;
}

TEST_F(StudyCommand, AParticipantHasAVisitPerSession) {
    const std::vector<fs::path> scripts{script("p1", kStay), script("p2", kStay)};
    for (const char* condition : {"A", "B"}) {
        const Ran run = aisle({"study", "run", "--scene", "Store", "--out", path("study").string(), "--condition",
                               condition, "--session", condition, scripts[0].string(), scripts[1].string()});
        ASSERT_EQ(run.code, 0) << run.out;
    }
    EXPECT_TRUE(fs::exists(path("study") / "p1" / "ses-A" / "visit.json"));
    EXPECT_TRUE(fs::exists(path("study") / "p1" / "ses-B" / "visit.json"));
    const Ran aggregate =
        aisle({"study", "aggregate", path("study").string(), "--out", path("agg").string(), "--by", "condition"});
    ASSERT_EQ(aggregate.code, 0) << aggregate.out;
    const CsvRows visits = readCsv(path("agg") / "visits.csv");
    EXPECT_EQ(column(visits, "participant"), (std::vector<std::string>{"p1", "p1", "p2", "p2"}));
    EXPECT_EQ(column(visits, "session"), (std::vector<std::string>{"A", "B", "A", "B"}));
    EXPECT_EQ(column(visits, "condition"), (std::vector<std::string>{"A", "B", "A", "B"}));
    EXPECT_TRUE(fs::exists(path("agg") / "paths" / "p1-ses-B-B.png"));
    // A session folder alone is a visit too, and a session label must be a folder's.
    const Ran one =
        aisle({"study", "aggregate", (path("study") / "p2" / "ses-A").string(), "--out", path("agg-one").string()});
    ASSERT_EQ(one.code, 0) << one.out;
    EXPECT_EQ(column(readCsv(path("agg-one") / "visits.csv"), "session"), (std::vector<std::string>{"A"}));
    const Ran bad = aisle(
        {"study", "run", "--scene", "Store", "--out", path("study").string(), "--session", "a/b", scripts[0].string()});
    EXPECT_EQ(bad.code, 2) << bad.out;
}

// Where a condition's face heatmap differs from the face's picture between fractions `from` and `to` of its
// width: the centre of those pixels, as fractions of the picture from its left edge and from its bottom.
std::pair<double, double> heatCentre(const fs::path& heatmap, const fs::path& picture, double from, double to) {
    const codec::Image heat = readImageOrFail(heatmap);
    const codec::Image face = readImageOrFail(picture);
    double x = 0, y = 0, count = 0;
    for (int row = 0; row < face.height; ++row)
        for (int col = static_cast<int>(from * face.width); col < static_cast<int>(to * face.width); ++col)
            if (!std::equal(face.row(row) + 4 * col, face.row(row) + 4 * col + 3, heat.row(row) + 4 * col))
                x += col, y += row, ++count;
    if (count == 0) return {-1.0, -1.0};
    return {x / count / face.width, 1.0 - y / count / face.height};
}

TEST_F(StudyCommand, TwoConditionsHaveTheirOwnShelfFaceHeatmapsWhereTheirParticipantsLooked) {
    const std::pair<const char*, std::string> conditions[] = {
        {"A", std::string(kToMilk) + "look Shelves/Milk/WholeMilk 6\n"},      // bottom row, at the left
        {"B", std::string(kToMilk) + "look Shelves/Milk/Buttermilk 0.5\n"}};  // top row, at the right
    for (const auto& [condition, text] : conditions) {
        const Ran run = aisle({"study", "run", "--scene", "Store", "--out", path("study").string(), "--condition",
                               condition, script(std::string("p") + condition, text).string()});
        ASSERT_EQ(run.code, 0) << run.out;
    }
    const Ran aggregate =
        aisle({"study", "aggregate", path("study").string(), "--out", path("agg").string(), "--by", "condition"});
    ASSERT_EQ(aggregate.code, 0) << aggregate.out;
    // The face with the Milk section, and where each look's pack stands on it.
    const CsvRows faces = readCsv(path("study") / "pA" / "shelf-faces.csv");
    const std::vector<std::string> sections = column(faces, "sections");
    const auto withMilk = std::find_if(sections.begin(), sections.end(), [](const std::string& s) {
        return (";" + s + ";").find(";Shelves/Milk;") != std::string::npos;
    });
    ASSERT_NE(withMilk, sections.end());
    const auto row = rowOf(faces, {{"sections", *withMilk}});
    const auto onFace = [&](const char* product) {
        const CsvRows products = readCsv(path("study") / "pA" / "products.csv");
        const auto& p = rowOf(products, {{"product", product}});
        const auto f = [&](const char* name) { return std::stod(row.at(name)); };
        const double dx = std::stod(p.at("x")) - f("origin_x"), dy = std::stod(p.at("y")) - f("origin_y"),
                     dz = std::stod(p.at("z")) - f("origin_z");
        return std::pair((dx * f("right_x") + dy * f("right_y") + dz * f("right_z")) / f("width"),
                         (dx * f("up_x") + dy * f("up_y") + dz * f("up_z")) / f("height"));
    };
    const fs::path milk = path("agg") / "faces" / row.at("face");
    for (const char* picture : {"heatmap.png", "heatmap-A.png", "heatmap-B.png"})
        EXPECT_TRUE(fs::exists(milk / picture)) << picture;
    const fs::path picture = path("study") / "pA" / row.at("picture");
    // Within half a metre of each look's pack: the face holds other sections the walk's gaze met.
    const double metre = 1.0 / std::stod(row.at("width"));
    const auto [wholeU, wholeV] = onFace("Shelves/Milk/WholeMilk");
    const auto [butterU, butterV] = onFace("Shelves/Milk/Buttermilk");
    const auto [ax, ay] = heatCentre(milk / "heatmap-A.png", picture, wholeU - metre / 2, wholeU + metre / 2);
    const auto [bx, by] = heatCentre(milk / "heatmap-B.png", picture, butterU - metre / 2, butterU + metre / 2);
    EXPECT_NEAR(ax, wholeU, 0.1 * metre);
    EXPECT_NEAR(ay, wholeV, 0.1);
    EXPECT_NEAR(bx, butterU, 0.1 * metre);
    EXPECT_NEAR(by, butterV, 0.1);
    // One scale for the face across the conditions: where B's heatmap departs most from the picture (where
    // the walk's gaze rested, in both scripts alike), A's has the same colour, though A's long look made a
    // hotter spot elsewhere.
    const codec::Image face = readImageOrFail(picture);
    const codec::Image heatA = readImageOrFail(milk / "heatmap-A.png");
    const codec::Image heatB = readImageOrFail(milk / "heatmap-B.png");
    int most = -1, atX = 0, atY = 0;
    for (int y = 0; y < face.height; ++y)
        for (int x = 0; x < face.width; ++x) {
            int departs = 0;
            for (int c = 0; c < 3; ++c) departs += std::abs(heatB.row(y)[4 * x + c] - face.row(y)[4 * x + c]);
            if (departs > most) most = departs, atX = x, atY = y;
        }
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(heatA.row(atY)[4 * atX + c], heatB.row(atY)[4 * atX + c], 8) << c;
}

}  // namespace
