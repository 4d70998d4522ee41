// `aisle run SCENE --visit SCRIPT --out DIR`: a scripted visit of a small store, played headless, and
// the results it leaves in its folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "codec/Image.h"
#include "session/VisitSummary.h"
#include "tests/FileText.h"
#include "tests/ReadImage.h"
#include "tests/ScratchFolder.h"
#include "tests/app/RunAisle.h"
#include "tests/store/CartScene.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kScene = "tests/app/data/VisitRunStore.json";
constexpr const char* kBuyMilk = "tests/app/data/BuyMilk.visit";
constexpr const char* kWalkLeft = "tests/app/data/WalkLeft.visit";
constexpr const char* kWalkAndLeave = "tests/app/data/WalkAndLeave.visit";
constexpr int kWidth = 320;
constexpr int kHeight = 180;
const std::vector<std::string> kResults{"points.txt", "heatmap.png", "visit.json", "log.txt"};

size_t lineCount(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

std::vector<std::string> keysOf(const nlohmann::ordered_json& json) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    return keys;
}

// The heat's colours differ between red and blue; the picture under it (green, white and blends of
// the two) does not.
bool heated(const uint8_t* bgra) { return std::abs(int(bgra[2]) - int(bgra[0])) > 40; }

class VisitRun : public ::testing::Test {
protected:
    ScratchFolder scratch{"visit-run"};

    Outcome visit(const std::string& script, const fs::path& out) {
        return runAisle({"run", kScene, "--visit", script, "--out", out.string(), "--size",
                         std::to_string(kWidth) + "x" + std::to_string(kHeight)});
    }
};

TEST_F(VisitRun, APurchaseAndCheckoutLeaveTheVisitsResults) {
    const fs::path out = scratch.path() / "first";
    const Outcome run = visit(kBuyMilk, out);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("results: " + out.string() + "\n"), std::string::npos) << run.out;
    for (const std::string& file : kResults) {
        EXPECT_TRUE(fs::is_regular_file(out / file)) << file;
        EXPECT_NE(run.out.find("  " + file + "  "), std::string::npos) << file;
    }

    const auto json = nlohmann::ordered_json::parse(fileText(out / "visit.json"));
    EXPECT_EQ(keysOf(json),
              (std::vector<std::string>{"scene", "script", "fps", "frames", "seconds", "mode", "items", "itemCount",
                                        "totalPrice", "checkout", "samples", "warnings", "errors"}));
    EXPECT_EQ(json["scene"], kScene);
    EXPECT_EQ(json["script"], kBuyMilk);
    EXPECT_EQ(json["fps"], 10);
    EXPECT_EQ(json["seconds"], json["frames"].get<double>() / 10.0);
    EXPECT_EQ(json["mode"], "store");
    EXPECT_EQ(json["items"], nlohmann::ordered_json::parse(R"([{"name": "MilkModel", "price": 1.5}])"));
    EXPECT_EQ(json["itemCount"], 1);
    EXPECT_EQ(json["totalPrice"], 1.5);
    EXPECT_EQ(json["checkout"], "finished");
    EXPECT_EQ(json["errors"], 0);
    const size_t samples = json["samples"];
    EXPECT_GT(samples, 0u);
    EXPECT_EQ(lineCount(fileText(out / "points.txt")), samples);
    EXPECT_NE(fileText(out / "log.txt").find("[info] Finish (Cart)\n"), std::string::npos);

    const codec::Image heatmap = readImageOrFail(out / "heatmap.png");
    ASSERT_EQ(heatmap.width, kWidth);
    ASSERT_EQ(heatmap.height, kHeight);
    bool anyHeat = false;
    for (int y = 0; y < heatmap.height; ++y)
        for (int x = 0; x < heatmap.width; ++x) anyHeat = anyHeat || heated(heatmap.row(y) + 4 * x);
    EXPECT_TRUE(anyHeat);
    // Away from the samples the floor plan's picture shows: its camera's green, not white.
    const uint8_t* corner = heatmap.row(2) + 4 * 2;
    EXPECT_GT(int(corner[1]), int(corner[2]) + 50);

    // The same visit again gives the same bytes.
    const fs::path again = scratch.path() / "second";
    ASSERT_EQ(visit(kBuyMilk, again).code, 0);
    for (const std::string& file : kResults) EXPECT_EQ(fileText(again / file), fileText(out / file)) << file;
}

TEST_F(VisitRun, AVisitWithoutCheckoutKeepsTheCartsSamplesInPlace) {
    // Walking left of the start puts the samples above the middle of the plan, so the upper rows of the
    // picture hold the heat, whether the cart and its floor plan are still there at the end or went
    // with their scene.
    const struct {
        const char* name;
        const char* script;
        const char* sceneAtTheEnd;
    } cases[] = {
        {"the store stays", kWalkLeft, "VisitRunStore"},
        {"the back key leaves for the menu", kWalkAndLeave, "MainMenu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path out = scratch.path() / c.name;
        const Outcome run = visit(c.script, out);
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_NE(run.out.find(std::string("summary: scene ") + c.sceneAtTheEnd + ","), std::string::npos) << run.out;
        const auto json = nlohmann::ordered_json::parse(fileText(out / "visit.json"));
        EXPECT_EQ(json["mode"], "store");
        EXPECT_EQ(json["checkout"], "shopping");
        const size_t samples = json["samples"];
        EXPECT_GT(samples, 1u);
        EXPECT_EQ(lineCount(fileText(out / "points.txt")), samples);

        const codec::Image heatmap = readImageOrFail(out / "heatmap.png");
        ASSERT_EQ(heatmap.height, kHeight);
        long rows = 0;
        long heat = 0;
        for (int y = 0; y < heatmap.height; ++y)
            for (int x = 0; x < heatmap.width; ++x)
                if (heated(heatmap.row(y) + 4 * x)) {
                    rows += y;
                    ++heat;
                }
        ASSERT_GT(heat, 0);
        EXPECT_LT(rows / heat, kHeight / 2);
        // The heat lies on the floor plan even when the plan went with its scene.
        const uint8_t* corner = heatmap.row(kHeight - 3) + 4 * 2;
        EXPECT_GT(int(corner[1]), int(corner[2]) + 50);
    }
}

TEST_F(VisitRun, RefusesWhatItCannotRunAndWritesOverNothing) {
    const fs::path missing = scratch.path() / "Missing.visit";
    std::ofstream(missing) << "fps 10\nwait 0.1\nlook Shelves/Nothing\n";
    const fs::path taken = scratch.path() / "taken";
    fs::create_directories(taken);
    std::ofstream(taken / "earlier.txt") << "an earlier visit\n";
    const std::string out = (scratch.path() / "out").string();

    const struct {
        const char* name;
        std::vector<std::string> args;
        int code;
        std::string message;
    } cases[] = {
        {"a look at an object the scene lacks",
         {"run", kScene, "--visit", missing.string(), "--out", out},
         1,
         missing.string() + ":3: no object \"Shelves/Nothing\""},
        {"a folder that holds files",
         {"run", kScene, "--visit", kBuyMilk, "--out", taken.string()},
         2,
         taken.string() + ": the folder holds files already; results are never written over"},
        {"a script without a folder", {"run", kScene, "--visit", kBuyMilk}, 2, "--out"},
        {"a folder without a script", {"run", kScene, "--out", out}, 2, "--visit"},
        {"a run length with a script",
         {"run", kScene, "--visit", kBuyMilk, "--out", out, "--seconds", "2"},
         2,
         "--seconds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome run = runAisle(c.args);
        EXPECT_EQ(run.code, c.code) << run.out << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(fs::path(out) / "visit.json"));
    }
    EXPECT_EQ(fileText(taken / "earlier.txt"), "an earlier visit\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(taken), fs::directory_iterator()), 1);
}

TEST(VisitSummary, ASceneWithoutACartHasNoModeNorCheckout) {
    session::VisitSummary summary;
    summary.scene = "Plain";
    summary.fps = 30;
    const auto json = nlohmann::ordered_json::parse(session::visitJson(summary));
    EXPECT_TRUE(json["mode"].is_null());
    EXPECT_TRUE(json["checkout"].is_null());
    EXPECT_EQ(json["items"], nlohmann::ordered_json::array());
    EXPECT_EQ(json["itemCount"], 0);
    EXPECT_EQ(json["samples"], 0);
}

TEST(VisitSummary, PricesAndTheTotalAreExactAmounts) {
    store::test::CartScene scene;
    scene.fill(36, 2.79f);
    session::VisitSummary summary;
    summary.cart = session::summarizeCart(*scene.cart);
    const std::string text = session::visitJson(summary);
    EXPECT_NE(text.find("\"totalPrice\": 100.44,\n"), std::string::npos) << text;
    const auto json = nlohmann::ordered_json::parse(text);
    EXPECT_EQ(json["totalPrice"], 100.44);
    ASSERT_EQ(json["items"].size(), 36u);
    for (const auto& item : json["items"]) EXPECT_EQ(item["price"], 2.79);
}

TEST(VisitSummary, ItemsAreNamedWithoutTheirCloneSuffixes) {
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"Milk(Clone)", "Milk"},
        {"Milk(Clone)(Clone)", "Milk"},
        {"Milk", "Milk"},
        {"(Clone)Milk", "(Clone)Milk"},
    };
    for (const auto& c : cases) EXPECT_EQ(session::itemName(c.name), c.expected) << c.name;
}

}  // namespace
