// The study records of `aisle run SCENE --visit SCRIPT --out DIR` (study/StudyRecord.h), on the
// bundled demo visits, read back with Python's csv module.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/FileText.h"
#include "tests/ScratchFolder.h"
#include "tests/app/RunAisle.h"
#include "tests/study/CsvTable.h"
#include "tests/study/FileSizeLimit.h"

namespace {

namespace fs = std::filesystem;

// Runs the bundled store and shelf demos through the command line and checks the CSV tables named
// here against expected purchases, looks and prices. readCsv() keeps the header as the first row,
// and the helpers below pick columns by name and cut object paths down to their last part, so the
// expectations can be short product names. The first two tests cover recordings that succeed; the
// last two give the run a results folder it cannot use and expect exit code 2 with a single line
// of error.
const std::vector<std::string> kTables{"events.csv", "samples.csv", "products.csv"};

// The `column` of the rows whose `event` column is `event`.
std::vector<std::string> ofEvent(const CsvRows& events, const std::string& event, const std::string& name) {
    // The two columns run in parallel: index i is the same table row in both, so a match in
    // `kinds` picks its partner in `values`.
    const std::vector<std::string> kinds = column(events, "event");
    const std::vector<std::string> values = column(events, name);
    std::vector<std::string> found;
    for (size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i] == event) found.push_back(values[i]);
    return found;
}

// The products looked at, in the order of their first looks.
std::vector<std::string> lookedAt(const CsvRows& products) {
    const std::vector<std::string> paths = column(products, "product");
    const std::vector<std::string> firsts = column(products, "first_look");
    std::vector<std::pair<double, std::string>> looked;
    // An empty first_look marks a product that was not looked at, and skipping it also keeps
    // std::stod from throwing. Times are compared as numbers because as text "10.000" would sort
    // before "9.000"; equal times fall back to the path.
    for (size_t i = 0; i < paths.size(); ++i)
        if (!firsts[i].empty()) looked.emplace_back(std::stod(firsts[i]), paths[i]);
    std::sort(looked.begin(), looked.end());
    std::vector<std::string> names;
    for (const auto& [first, path] : looked) names.push_back(path.substr(path.rfind('/') + 1));
    return names;
}

// "Shelves/Cereals/HoneyRings" becomes "HoneyRings". A name without a slash stays whole, since
// npos + 1 wraps round to 0. The list is taken by value and the copy is edited.
std::vector<std::string> lastNames(std::vector<std::string> paths) {
    for (std::string& path : paths) path = path.substr(path.rfind('/') + 1);
    return paths;
}

class StudyRecords : public ::testing::Test {
protected:
    ScratchFolder scratch{"study-records"};
};

TEST_F(StudyRecords, TheDemoVisitsRecordTheirPurchasesAndLooksTheSameEveryTime) {
    const struct {
        const char* name;
        const char* scene;
        const char* script;
        std::vector<std::string> bought;
        std::vector<std::string> removed;
        std::vector<std::string> looked;
        // Product rows expected in products.csv, without its header.
        size_t products;
    } cases[] = {
        {"store",
         "Store",
         "visits/demo-store.visit",
         {"WholeMilk", "OatDrink", "MatureCheddar", "CornFlakes", "HoneyRings", "OrangeJuice"},
         {"HoneyRings"},
         {"WholeMilk", "OatDrink", "MatureCheddar", "Feta", "CornFlakes", "FruitNutMuesli", "HoneyRings",
          "OrangeJuice"},
         270},
        {"shelf",
         "Shelf",
         "visits/demo-shelf.visit",
         {"ChocolatePillows", "OatDrink", "AppleJuice"},
         {},
         {"PeachIcedTea", "Lemonade", "CornFlakes", "HoneyRings", "ChocolatePillows", "WholeMilk", "OatDrink",
          "OrangeJuice", "AppleJuice"},
         30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path first = scratch.path() / (std::string(c.name) + "-1");
        const fs::path second = scratch.path() / (std::string(c.name) + "-2");
        for (const fs::path& out : {first, second}) {
            const Outcome run = runAisle({"run", c.scene, "--visit", c.script, "--out", out.string()});
            ASSERT_EQ(run.code, 0) << run.err;
        }
        // Compared as whole files, so a changed digit or row order between the runs fails too.
        for (const std::string& table : kTables)
            EXPECT_EQ(fileText(first / table), fileText(second / table)) << table << " differs between two runs";

        const CsvRows events = readCsv(first / "events.csv");
        EXPECT_EQ(events.front(), (std::vector<std::string>{"time", "frame", "event", "object", "product", "price",
                                                            "section", "detail"}));
        EXPECT_EQ(lastNames(ofEvent(events, "bought", "object")), c.bought);
        EXPECT_EQ(lastNames(ofEvent(events, "removed", "object")), c.removed);
        EXPECT_EQ(ofEvent(events, "scene_entered", "object"), std::vector<std::string>{c.scene});
        EXPECT_EQ(column(events, "event").back(), "end");
        // This detail contains a comma, so it comes back in one piece only if the writer quotes it
        // and the reader honours the quotes.
        const std::vector<std::string> finish = ofEvent(events, "finish", "detail");
        ASSERT_EQ(finish.size(), 1u);
        EXPECT_NE(finish[0].find(", "), std::string::npos) << "a field with a comma reads back whole: " << finish[0];

        const CsvRows products = readCsv(first / "products.csv");
        // One more than the products, for the header row: 271 rows for the store, 31 for the
        // shelf.
        EXPECT_EQ(products.size(), c.products + 1);
        EXPECT_EQ(lookedAt(products), c.looked);

        const CsvRows samples = readCsv(first / "samples.csv");
        const std::vector<std::string> times = column(samples, "time");
        ASSERT_GE(times.size(), 2u);
        EXPECT_EQ(times[0], "0.000");
        // The second sample comes one thirtieth of a second in, 0.0333, written to three decimals.
        EXPECT_EQ(times[1], "0.033") << "30 samples a second";
    }
}

TEST_F(StudyRecords, TheDemoStoresRemovalNamesItsPageAndSlot) {
    const fs::path out = scratch.path() / "store";
    const Outcome run =
        runAisle({"run", "Store", "--visit", "visits/demo-store.visit", "--out", out.string(), "--sample-rate", "10"});
    ASSERT_EQ(run.code, 0) << run.err;
    const CsvRows events = readCsv(out / "events.csv");
    EXPECT_EQ(ofEvent(events, "removed", "detail"), std::vector<std::string>{"page 1 slot 5"});
    EXPECT_EQ(ofEvent(events, "removed", "price"), std::vector<std::string>{"2.69"});
    // Keeps the cart's steps in table order and drops the looks, purchases and jumps between them,
    // so the list checks that the removal happens while the contents are open and before checkout.
    std::vector<std::string> cartSteps;
    for (const std::string& event : column(events, "event"))
        if (event.starts_with("contents_") || event == "removed" || event == "checkout" || event == "finish")
            cartSteps.push_back(event);
    EXPECT_EQ(cartSteps,
              (std::vector<std::string>{"contents_opened", "removed", "contents_closed", "checkout", "finish"}));
    EXPECT_EQ(ofEvent(events, "section_jump_end", "section"),
              (std::vector<std::string>{"Milk", "Cheese", "Cereals", "Drink"}));
    const CsvRows products = readCsv(out / "products.csv");
    const std::vector<std::string> paths = column(products, "product");
    // std::find gives end() for a missing product, which makes the index equal to the size; the
    // assertion after it stops the test before that index is used.
    const auto honey =
        static_cast<size_t>(std::find(paths.begin(), paths.end(), "Shelves/Cereals/HoneyRings") - paths.begin());
    ASSERT_LT(honey, paths.size());
    // Bought and removed are counted apart, so a product put back keeps its purchase at 1 while
    // its count at checkout is 0.
    EXPECT_EQ(column(products, "bought")[honey], "1");
    EXPECT_EQ(column(products, "removed")[honey], "1");
    EXPECT_EQ(column(products, "at_checkout")[honey], "0");
    EXPECT_EQ(column(readCsv(out / "samples.csv"), "time")[1], "0.100") << "--sample-rate 10";
}

TEST_F(StudyRecords, AFolderThatCannotBeWrittenIsOneErrorAndNothingRuns) {
    const fs::path out = scratch.path() / "full";
    Outcome run;
    {
        // Scoped so that the limit covers the run alone and has ended before the checks.
        const FileSizeLimit full(0);
        run = runAisle({"run", "Shelf", "--visit", "visits/demo-shelf.visit", "--out", out.string()});
    }
    EXPECT_EQ(run.code, 2);
    // One newline in the error stream means one message.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find("events.csv"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("the results folder cannot be written"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(out / "visit.json"));
    EXPECT_FALSE(fs::exists(out / "log.txt"));
}

TEST_F(StudyRecords, AFolderThatCannotBeMadeIsTheSameExitCodeAsOneThatCannotBeWritten) {
    // A regular file stands where the parent folder should be, so creating `results` under it
    // fails whatever permissions the test runs with.
    const fs::path file = scratch.path() / "a file";
    std::ofstream(file) << "taken\n";
    const fs::path out = file / "results";
    const Outcome run = runAisle({"run", "Shelf", "--visit", "visits/demo-shelf.visit", "--out", out.string()});
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find("the folder cannot be made"), std::string::npos) << run.err;
}

}  // namespace
