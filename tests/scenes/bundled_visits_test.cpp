// The bundled scenes played with their demo visits, as the README's main command plays the store:
// what the participant bought, the samples, a heatmap that is hot where they stood or looked and
// untouched elsewhere, and the same bytes from a second run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "codec/Image.h"
#include "session/run/WallTime.h"
#include "tests/EnvironmentSetting.h"
#include "tests/FileText.h"
#include "tests/ReadImage.h"
#include "tests/ScratchFolder.h"
#include "tests/app/RunAisle.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 640;
constexpr int kHeight = 360;
const std::vector<std::string> kResults{"points.txt", "heatmap.png", "heatmap-figure.png", "visit.json", "log.txt"};

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

struct Spot {
    const char* what;
    float u;  // across the heatmap, 0 at the left
    float v;  // up the heatmap, 0 at the bottom
};

// The floor plan maps world z -45..3 across and x 12..-12 up.
Spot floorSpot(const char* what, float x, float z) { return {what, (z + 45.0f) / 48.0f, (12.0f - x) / 24.0f}; }

// The shelf picture: 6 m across, mirrored (u = 1 at world x = -3), 1.92 m up from the floor.
Spot shelfSpot(const char* what, float x, float y) { return {what, (3.0f - x) / 6.0f, y / 1.92f}; }

class BundledVisit : public ::testing::Test {
protected:
    ScratchFolder scratch{"bundled-visit"};
    EnvironmentSetting fixedTime{session::kFixedTimeVariable, "2026-12-24T14:05:09.042+01:00"};  // the same bytes

    fs::path play(const std::string& scene, const std::string& script, const std::string& folder) {
        fs::path out = scratch.path() / folder;
        const Outcome run = runAisle({"run", scene, "--visit", script, "--out", out.string(), "--size",
                                      std::to_string(kWidth) + "x" + std::to_string(kHeight)});
        EXPECT_EQ(run.code, 0) << run.out << run.err;
        return out;
    }

    // The same scene with a visit too short for a sample: its heatmap is the bare picture.
    fs::path bare(const std::string& scene) {
        const fs::path script = scratch.path() / "bare.visit";
        std::ofstream(script) << "wait 0.1\n";
        return play(scene, script.string(), "bare");
    }

    static nlohmann::json summary(const fs::path& out) { return nlohmann::json::parse(fileText(out / "visit.json")); }

    static std::vector<std::string> itemNames(const nlohmann::json& json) {
        std::vector<std::string> names;
        for (const auto& item : json["items"]) names.push_back(item["name"]);
        return names;
    }

    // Each spot differs from the bare picture where the heat should be, and matches it elsewhere: in
    // heatmap.png, stretched to the view, and in the figure, over the picture at its own size with the
    // legend beneath.
    static void expectHeat(const fs::path& out, const fs::path& bareOut, const std::vector<Spot>& hot,
                           const std::vector<Spot>& cold) {
        expectHeatIn("heatmap.png", out, bareOut, hot, cold, kWidth, kHeight);
        const codec::Image background = readImageOrFail(out / "background.png");
        const codec::Image figure = readImageOrFail(out / "heatmap-figure.png");
        ASSERT_EQ(figure.width, background.width) << "the picture's own size";
        ASSERT_GT(figure.height, background.height + 40) << "a strip for the legend beneath it";
        const uint8_t* legendBox = figure.row(figure.height - 6) + 4 * 100;
        EXPECT_LT(legendBox[0], 200) << "the legend's dark box in the strip";
        EXPECT_EQ(figure.row(background.height)[4 * (figure.width - 2)], 255) << "the strip beside it is white";
        expectHeatIn("heatmap-figure.png", out, bareOut, hot, cold, background.width, background.height);
    }

    // As above in `file`'s top `width` x `height` pixels.
    static void expectHeatIn(const std::string& file, const fs::path& out, const fs::path& bareOut,
                             const std::vector<Spot>& hot, const std::vector<Spot>& cold, int width, int height) {
        SCOPED_TRACE(file);
        const codec::Image heat = readImageOrFail(out / file);
        const codec::Image plain = readImageOrFail(bareOut / file);
        ASSERT_EQ(heat.width, width);
        ASSERT_GE(heat.height, height);
        const auto differs = [&](const Spot& spot) {
            const int x = static_cast<int>(spot.u * width);
            const int row = height - 1 - static_cast<int>(spot.v * height);  // the codec's rows run top down
            const uint8_t* a = heat.row(row) + 4 * x;
            const uint8_t* b = plain.row(row) + 4 * x;
            int largest = 0;
            for (int c = 0; c < 3; ++c) largest = std::max(largest, std::abs(int(a[c]) - int(b[c])));
            return largest > 24;
        };
        for (const Spot& spot : hot) EXPECT_TRUE(differs(spot)) << "no heat at " << spot.what;
        for (const Spot& spot : cold) EXPECT_FALSE(differs(spot)) << "heat at " << spot.what;
    }

    static void expectSameBytes(const fs::path& a, const fs::path& b) {
        for (const std::string& file : kResults)
            EXPECT_TRUE(fileText(a / file) == fileText(b / file)) << file << " differs between two runs";
    }
};

TEST_F(BundledVisit, TheStoreDemoShopsInFourSectionsAndPays) {
    const fs::path out = play("Store", "visits/demo-store.visit", "store");
    ASSERT_FALSE(HasFailure());
    const nlohmann::json json = summary(out);
    EXPECT_EQ(itemNames(json),
              (std::vector<std::string>{"Dairy Hill Whole Milk 1 L", "Oat Valley Oat Drink 1 L",
                                        "Old Mill Mature Cheddar 400 g", "Golden Harvest Corn Flakes 500 g",
                                        "Sunny Grove Orange Juice 1 L"}));
    EXPECT_EQ(json["itemCount"], 5);
    EXPECT_NEAR(json["totalPrice"].get<double>(), 10.85, 1e-4);
    EXPECT_EQ(json["checkout"], "finished");
    EXPECT_EQ(json["mode"], "store");
    EXPECT_EQ(json["errors"], 0);
    EXPECT_EQ(json["warnings"], 0);
    // Six purchases, the removal of the fifth item (index 4), checkout and the end of the visit.
    EXPECT_EQ(lines(fileText(out / "log.txt")),
              (std::vector<std::string>{"[info] Buy (Player/Cart)", "[info] Buy (Player/Cart)",
                                        "[info] Buy (Player/Cart)", "[info] Buy (Player/Cart)",
                                        "[info] Buy (Player/Cart)", "[info] Buy (Player/Cart)",
                                        "[info] 4 (Player/Cart)", "[info] Completed (Player/Cart)",
                                        "[info] Finish (Player/Cart)"}));
    const size_t samples = lines(fileText(out / "points.txt")).size();
    EXPECT_EQ(json["samples"], samples);
    EXPECT_GT(samples, 60u);  // every half second of shopping
    EXPECT_EQ(json["end"], "finished");
    EXPECT_EQ(json["cartEvents"], nlohmann::json::parse(R"([
        {"time": 8.967, "event": "bought", "name": "Dairy Hill Whole Milk 1 L", "price": 1.29, "index": 0},
        {"time": 11.4, "event": "bought", "name": "Oat Valley Oat Drink 1 L", "price": 1.99, "index": 1},
        {"time": 19.567, "event": "bought", "name": "Old Mill Mature Cheddar 400 g", "price": 3.49, "index": 2},
        {"time": 26.2, "event": "bought", "name": "Golden Harvest Corn Flakes 500 g", "price": 2.19, "index": 3},
        {"time": 28.833, "event": "bought", "name": "Golden Harvest Honey Rings 375 g", "price": 2.69, "index": 4},
        {"time": 35.467, "event": "bought", "name": "Sunny Grove Orange Juice 1 L", "price": 1.89, "index": 5},
        {"time": 38.567, "event": "removed", "name": "Golden Harvest Honey Rings 375 g", "price": 2.69, "index": 4}
    ])"));

    expectHeat(out, bare("Store"),
               {floorSpot("the entrance", 0, -1), floorSpot("the milk shelf", -4.5, -5.3),
                floorSpot("the cheese shelf", 4.5, -5.3), floorSpot("the cereals shelf", 1.5, -9.3),
                floorSpot("the drinks shelf", -1.5, -9.3)},
               {floorSpot("the back of the store", -4.5, -30), floorSpot("the east cross aisle", 9, -13),
                floorSpot("the west wall", -11, -9), floorSpot("the till", 8, -1.2),
                floorSpot("the far wall", 0, -44)});
    expectSameBytes(out, play("Store", "visits/demo-store.visit", "store-again"));
}

TEST_F(BundledVisit, TheShelfDemoSamplesTheGazeOnTheShelf) {
    const fs::path out = play("Shelf", "visits/demo-shelf.visit", "shelf");
    ASSERT_FALSE(HasFailure());
    const nlohmann::json json = summary(out);
    EXPECT_EQ(itemNames(json), (std::vector<std::string>{"Choco Crunch Chocolate Pillows 375 g",
                                                         "Oat Valley Oat Drink 1 L", "Sunny Grove Apple Juice 1 L"}));
    EXPECT_NEAR(json["totalPrice"].get<double>(), 6.57, 1e-4);
    EXPECT_EQ(json["checkout"], "finished");
    EXPECT_EQ(json["mode"], "shelf");
    EXPECT_EQ(json["errors"], 0);
    EXPECT_EQ(json["warnings"], 0) << fileText(out / "log.txt");
    const size_t samples = lines(fileText(out / "points.txt")).size();
    EXPECT_EQ(json["samples"], samples);
    EXPECT_GT(samples, 100u);  // ten a second while the gaze is on the shelf

    // Ten products to a board, packed in the middle of its 6 m with 3 cm between them, on boards at 0.45,
    // 0.95 and 1.45 m (Shelf.csv); the shelf is turned to the participant, so the first product of a
    // board stands at the highest world x.
    const auto product = [](const char* what, float x, int board, float height) {
        return shelfSpot(what, x, 0.45f + 0.5f * float(board) + height / 2);
    };
    expectHeat(out, bare("Shelf"),
               {product("the corn flakes", 2.608f, 0, 0.28f), product("the chocolate pillows", 0.146f, 0, 0.28f),
                product("the oat drink", 0.323f, 1, 0.24f), product("the apple juice", 2.083f, 2, 0.24f)},
               {shelfSpot("the top right corner", -2.7f, 1.8f), shelfSpot("the right end", -2.7f, 1.15f),
                shelfSpot("the bottom right corner", -2.7f, 0.05f), shelfSpot("the foot of the shelf", 1.4f, 0.2f)});
    expectSameBytes(out, play("Shelf", "visits/demo-shelf.visit", "shelf-again"));
}

// The store demo forgetting to take the jump to the cereals: from the cheese shelf, the shelf's back
// stands between the participant and every cereal pack.
TEST_F(BundledVisit, AStoreVisitWhoseGazeIsBlockedSaysSoWhereTheBundledOnesDoNot) {
    const nlohmann::json milk = summary(play("Store", "visits/milk-shelf.visit", "milk"));
    EXPECT_EQ(milk["warnings"], 0);

    std::string script = fileText("visits/demo-store.visit");
    const std::string jump = "look Player/SectionButtons/Cereals\npress Fire1\n";
    const size_t at = script.find(jump);
    ASSERT_NE(at, std::string::npos);
    script.replace(at, jump.size(), "look Player/SectionButtons/Cereals\n");
    const fs::path file = scratch.path() / "no-jump.visit";
    std::ofstream(file) << script;
    const fs::path out = play("Store", file.string(), "no-jump");
    ASSERT_FALSE(HasFailure());
    const nlohmann::json json = summary(out);
    EXPECT_EQ(json["itemCount"], 3);
    EXPECT_EQ(json["end"], "finished");
    const std::vector<std::string> log = lines(fileText(out / "log.txt"));
    const auto warnings =
        std::count_if(log.begin(), log.end(), [](const std::string& line) { return line.starts_with("[warning] "); });
    EXPECT_EQ(json["warnings"], warnings);
    const std::string first =
        "[warning] " + file.string() +
        ":64: look \"Shelves/Cereals/CornFlakes\": the gaze met \"Shelves/Cheese/Shelf/Back\" instead";
    const std::string hold = "[warning] " + file.string() +
                             ":66: hold Fire2: the gaze met \"Shelves/Cheese/Shelf/Back\", not the button "
                             "\"Shelves/Cereals/CornFlakes/Buy\", which was not triggered";
    EXPECT_NE(std::find(log.begin(), log.end(), first), log.end()) << fileText(out / "log.txt");
    EXPECT_NE(std::find(log.begin(), log.end(), hold), log.end());
}

}  // namespace
