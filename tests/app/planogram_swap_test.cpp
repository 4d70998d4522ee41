// `--planogram FILE` swaps the store's planogram: one changed price reaches the shelf label, the
// cart, the records and visit.json; a bad or pointless swap keeps the scene from starting.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "codec/Sha256.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/TextLabel.h"
#include "session/Session.h"
#include "tests/FileText.h"
#include "tests/ScratchFolder.h"
#include "tests/app/RunAisle.h"
#include "tests/study/CsvTable.h"

namespace fs = std::filesystem;

namespace {

// Keeps the edited planograms and the results of each test in its scratch folder. The bundled
// files are opened by relative paths, so the tests must run from the folder that holds scenes and
// visits.
class PlanogramSwap : public ::testing::Test {
protected:
    ScratchFolder scratch{"planogram-swap"};

    // The bundled store's planogram with whole milk at 1.49 in place of 1.29.
    fs::path dearerMilk() { return repriced({{"Whole Milk,1 L,1.29,", "Whole Milk,1 L,1.49,"}}); }

    // The bundled store's planogram with each (old, new) text replaced once.
    fs::path repriced(const std::vector<std::pair<std::string, std::string>>& changes) {
        std::string text = fileText("scenes/planograms/Store.csv");
        // Changes apply in order, each to the text the one before left. A search text should carry
        // name, amount and price, since a price alone could match another product first.
        for (const auto& [from, to] : changes) {
            const size_t at = text.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            // The failed check above does not stop the function, and replace would throw on npos.
            if (at != std::string::npos) text.replace(at, from.size(), to);
        }
        // The name is fixed, so a second call in the same test overwrites the first planogram.
        fs::path file = scratch.path() / "Repriced.csv";
        std::ofstream(file) << text;
        return file;
    }

    // The row of `rows` whose column `key` is `value`.
    static std::vector<std::string> rowWhere(const CsvRows& rows, const std::string& key, const std::string& value,
                                             const std::string& alsoKey = "", const std::string& alsoValue = "") {
        // Looks a column up by its header. A name that is not there gives an index one past the
        // last column, so callers must pass names the file has, and rows must hold at least its
        // header; the tests check that before they call.
        const auto index = [&](const std::string& name) {
            return static_cast<size_t>(std::find(rows[0].begin(), rows[0].end(), name) - rows[0].begin());
        };
        // Row 0 is the header, so the search starts at 1. The first match is returned, which is
        // why a second key is needed where one value can occur in several rows.
        for (size_t i = 1; i < rows.size(); ++i)
            if (rows[i][index(key)] == value && (alsoKey.empty() || rows[i][index(alsoKey)] == alsoValue))
                return rows[i];
        ADD_FAILURE() << "no row with " << key << " " << value;
        return {};
    }
};

std::string sha256Of(const fs::path& file) {
    // Named so that the bytes outlive the call, which is given just a pointer and a length.
    const std::string text = fileText(file);
    return codec::sha256Hex({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

TEST_F(PlanogramSwap, OneChangedPriceReachesTheLabelTheCartAndTheRecords) {
    const fs::path plan = dearerMilk();
    // Declared outside the block, so that the streams outlive the session that was handed them.
    std::ostringstream out, err;
    {
        // The label's text can be read without drawing, so the session opens with no graphics. It
        // is closed at the end of the block, before the program opens the same scene for the
        // visit.
        const auto session = session::Session::open(
            {.scenesDirectory = "scenes", .planogram = plan, .graphics = session::Graphics::None}, out, err);
        ASSERT_TRUE(session && session->loadScene("Store")) << err.str();
        const engine::SceneObject* label = session->world().scene().find("Shelves/Milk/WholeMilk/PriceLabel/Price");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getComponent<engine::TextLabel>()->text, "\u00a31.49") << "the bundled store prints pounds";
    }

    const fs::path results = scratch.path() / "visit";
    const Outcome run = runAisle({"run", "Store", "--visit", "visits/demo-store.visit", "--planogram", plan.string(),
                                  "--out", results.string()});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    const nlohmann::json visit = nlohmann::json::parse(fileText(results / "visit.json"));
    // Item 0 is the first thing the demo visit puts in the cart, so this test depends on the milk
    // coming first in that script.
    EXPECT_EQ(visit["items"][0]["name"], "Dairy Hill Whole Milk 1 L");
    EXPECT_DOUBLE_EQ(visit["items"][0]["price"].get<double>(), 1.49);
    // The total is a sum of doubles, so it is compared within a tolerance, unlike the single
    // price.
    EXPECT_NEAR(visit["totalPrice"].get<double>(), 11.05, 1e-9);  // 10.85 with the milk 0.20 dearer
    // Which planogram the visit saw, so that a condition can be told by its record alone.
    ASSERT_EQ(visit["sceneSources"].size(), 1u);
    EXPECT_EQ(visit["sceneSources"][0]["file"], plan.string());
    // The digest is taken over the swapped file, so two planograms with the same path but
    // different prices can still be told apart.
    EXPECT_EQ(visit["sceneSources"][0]["sha256"], sha256Of(plan));
    const CsvRows products = readCsv(results / "products.csv");
    const CsvRows events = readCsv(results / "events.csv");
    ASSERT_FALSE(products.empty());
    ASSERT_FALSE(events.empty());
    // Column 7 of products.csv and column 5 of events.csv are the prices, picked by position; a
    // column added before them shifts these numbers.
    EXPECT_EQ(rowWhere(products, "product", "Shelves/Milk/WholeMilk")[7], "1.49");
    // Both keys are needed: other products are bought too, and this object may have other events.
    EXPECT_EQ(rowWhere(events, "event", "bought", "object", "Shelves/Milk/WholeMilk")[5], "1.49");
    EXPECT_EQ(rowWhere(products, "product", "Shelves/Milk/SkimmedMilk")[7], "1.09");  // the rest as bundled
}

// Prices beyond what a float holds to the cent (2^17 and above) reach every record exact.
TEST_F(PlanogramSwap, PricesAsLargeAsTheReaderTakesReachTheRecordsExact) {
    // At 2^17 a float moves in steps of 1/64, so 131072.01 would become 131072.015625 and print as
    // 131072.02. Near a million the step is 1/16, and 1000000.99 would become 1000001.
    const fs::path plan = repriced({{"Whole Milk,1 L,1.29,", "Whole Milk,1 L,131072.01,"},
                                    {"Skimmed Milk,1 L,1.09,", "Skimmed Milk,1 L,1000000.99,"}});
    const fs::path results = scratch.path() / "visit";
    const Outcome run = runAisle({"run", "Store", "--visit", "visits/demo-store.visit", "--planogram", plan.string(),
                                  "--out", results.string()});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    const nlohmann::json visit = nlohmann::json::parse(fileText(results / "visit.json"));
    EXPECT_EQ(visit["items"][0]["name"], "Dairy Hill Whole Milk 1 L");
    // dump gives the number as it is written in JSON, so the digits themselves are compared. A
    // total with a rounding tail would print more decimals and fail.
    EXPECT_EQ(visit["items"][0]["price"].dump(), "131072.01");
    EXPECT_EQ(visit["totalPrice"].dump(), "131081.57");  // 10.85 with the milk 131070.72 dearer
    const CsvRows products = readCsv(results / "products.csv");
    const CsvRows events = readCsv(results / "events.csv");
    ASSERT_FALSE(products.empty());
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(rowWhere(products, "product", "Shelves/Milk/WholeMilk")[7], "131072.01");
    // Skimmed milk is not in the cart, as the total rises by the whole milk's change alone, yet
    // its row must still carry the new price.
    EXPECT_EQ(rowWhere(products, "product", "Shelves/Milk/SkimmedMilk")[7], "1000000.99");
    EXPECT_EQ(rowWhere(events, "event", "bought", "object", "Shelves/Milk/WholeMilk")[5], "131072.01");
}

TEST_F(PlanogramSwap, ABadPlanogramOrASceneWithoutOneDoesNotStart) {
    const fs::path bad = scratch.path() / "Bad.csv";
    std::ofstream(bad) << "section,aisle,side,shelf,position,facings,brand,name,amount,price,kind,width,height,depth,"
                          "colour\n"
                          "Milk,1,right,1,1,3,Dairy Hill,Whole Milk,1 L,cheap,box,0.09,0.24,0.09,#1f5fb4\n"
                          "Milk,1,right,1,2,3,Dairy Hill,Oat Drink,1 L,1.99,box,0.09,0.24,0.09,#1f5fb4\n";
    // The short time limit keeps the run brief should the scene start after all.
    const Outcome badRun = runAisle({"run", "Store", "--planogram", bad.string(), "--seconds", "0.1"});
    EXPECT_EQ(badRun.code, 1);
    EXPECT_NE(badRun.err.find(
                  bad.string() +
                  ":2: price: expected a price such as 1.29 ('.' and at most two decimals), found \"cheap\""),
              std::string::npos)
        << badRun.err;

    // A spreadsheet in a decimal-comma locale saves its CSV with semicolons.
    std::string semicolons = fileText("scenes/planograms/Store.csv");
    std::replace(semicolons.begin(), semicolons.end(), ',', ';');
    const fs::path european = scratch.path() / "Semicolons.csv";
    std::ofstream(european) << semicolons;
    const Outcome semicolonRun = runAisle({"run", "Store", "--planogram", european.string(), "--seconds", "0.1"});
    EXPECT_EQ(semicolonRun.code, 1);
    EXPECT_NE(semicolonRun.err.find(european.string() + ":1: header: unknown column \"section;aisle;"),
              std::string::npos)
        << semicolonRun.err;
    // The hint comes on top of the unknown column error, which alone would not tell the user what
    // to change.
    EXPECT_NE(semicolonRun.err.find("the file seems to separate its columns with semicolons, where a planogram takes "
                                    "commas"),
              std::string::npos)
        << semicolonRun.err;

    // The planogram given here is a good one, so the refusal must come from the scene.
    const Outcome menu = runAisle(
        {"shot", "MainMenu", "--planogram", dearerMilk().string(), "--out", (scratch.path() / "menu.png").string()});
    EXPECT_EQ(menu.code, 1);
    EXPECT_NE(menu.err.find("MainMenu: the scene has no planogram to swap for "), std::string::npos) << menu.err;
}

}  // namespace
