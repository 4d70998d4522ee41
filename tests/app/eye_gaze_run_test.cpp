// `aisle run Store --visit SCRIPT --eye-gaze FILE`: the recorded gaze cast through an eye tracker's samples,
// and the shelf face heatmaps that follow it; the tables read back with Python's csv module.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "tests/FileText.h"
#include "tests/ReadImage.h"
#include "tests/ScratchFolder.h"
#include "tests/app/RunAisle.h"
#include "tests/study/CsvTable.h"

namespace {

namespace fs = std::filesystem;

// Into the milk section by the cart's panel, then two seconds on the middle pack of the bottom row.
constexpr const char* kLookAtSemiSkimmed =
    "fps 30\n"
    "wait 1.5\n"
    "look Player/Cart/Buttons/Sections\n"
    "press Fire1\n"
    "wait 1.1\n"
    "look Player/SectionButtons/Milk\n"
    "press Fire1\n"
    "turn 0 -30\n"
    "wait 3\n"
    "look Shelves/Milk/SemiSkimmedMilk 2\n";
constexpr double kLostFrom = 6.3;  // the tracker loses the eyes from here ...
constexpr double kLostTo = 6.6;    // ... to here

// Each product's looks, by the last part of its path.
std::map<std::string, std::string> looksOf(const fs::path& products) {
    const CsvRows rows = readCsv(products);
    std::map<std::string, std::string> looks;
    const std::vector<std::string> paths = column(rows, "product");
    const std::vector<std::string> counts = column(rows, "looks");
    for (size_t i = 0; i < paths.size(); ++i) looks[paths[i].substr(paths[i].rfind('/') + 1)] = counts[i];
    return looks;
}

// The value of `name` in the samples row nearest to `time`.
std::string sampleAt(const CsvRows& samples, double time, const std::string& name) {
    const std::vector<std::string> times = column(samples, "time");
    const std::vector<std::string> values = column(samples, name);
    size_t best = 0;
    for (size_t i = 0; i < times.size(); ++i)
        if (std::abs(std::stod(times[i]) - time) < std::abs(std::stod(times[best]) - time)) best = i;
    return values.at(best);
}

class EyeGazeRun : public ::testing::Test {
protected:
    fs::path write(const std::string& name, const std::string& text) {
        fs::path file = scratch.path() / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    // 90 Hz samples for ten seconds looking `yaw` degrees to the right of the head's ray (negative: left),
    // invalid while the tracker has lost the eyes.
    fs::path eyes(double yaw) {
        std::string text = "time_s,dir_x,dir_y,dir_z,valid\n";
        const double a = yaw * M_PI / 180.0;
        for (int i = 0; i <= 900; ++i) {
            const double t = i / 90.0;
            const bool lost = t > kLostFrom && t < kLostTo;
            text += lost ? fmt::format("{:.4f},0,0,0,0\n", t)
                         : fmt::format("{:.4f},{:.6f},0,{:.6f},1\n", t, std::sin(a), std::cos(a));
        }
        return write("eyes.csv", text);
    }
    Outcome run(const std::string& out, std::vector<std::string> more = {}) {
        std::vector<std::string> args{"run",     "Store",
                                      "--visit", write("look.visit", kLookAtSemiSkimmed).string(),
                                      "--out",   (scratch.path() / out).string()};
        args.insert(args.end(), more.begin(), more.end());
        return runAisle(args);
    }

    ScratchFolder scratch{"eye-gaze-run"};
};

TEST_F(EyeGazeRun, AnEyeGazeLeftOfTheHeadsRayMovesTheHitsToTheNeighbouringProduct) {
    const Outcome head = run("head");
    ASSERT_EQ(head.code, 0) << head.out << head.err;
    const Outcome eye = run("eye", {"--eye-gaze", eyes(-25.0).string()});
    ASSERT_EQ(eye.code, 0) << eye.out << eye.err;

    const auto headLooks = looksOf(scratch.path() / "head/products.csv");
    const auto eyeLooks = looksOf(scratch.path() / "eye/products.csv");
    EXPECT_EQ(headLooks.at("SemiSkimmedMilk"), "1");
    EXPECT_EQ(headLooks.at("WholeMilk"), "0");
    EXPECT_EQ(eyeLooks.at("SemiSkimmedMilk"), "0");
    EXPECT_EQ(eyeLooks.at("WholeMilk"), "2") << "the tracker's gap ends the first look";

    // What the participant pointed at is the reticle's still: the section panel took them to the milk.
    const CsvRows events = readCsv(scratch.path() / "eye/events.csv");
    const std::vector<std::string> happened = column(events, "event");
    EXPECT_EQ(std::count(happened.begin(), happened.end(), "section_jump_end"), 1);

    const CsvRows samples = readCsv(scratch.path() / "eye/samples.csv");
    EXPECT_EQ(sampleAt(samples, 6.0, "gaze_object"), "Shelves/Milk/WholeMilk");
    EXPECT_EQ(sampleAt(samples, 6.0, "gaze_valid"), "1");
    EXPECT_EQ(sampleAt(samples, 6.45, "gaze_object"), "");
    EXPECT_EQ(sampleAt(samples, 6.45, "gaze_valid"), "0");
    const CsvRows headSamples = readCsv(scratch.path() / "head/samples.csv");
    EXPECT_EQ(sampleAt(headSamples, 6.45, "gaze_object"), "Shelves/Milk/SemiSkimmedMilk");
    EXPECT_EQ(sampleAt(headSamples, 6.45, "gaze_valid"), "1");

    const auto json = nlohmann::json::parse(fileText(scratch.path() / "eye/visit.json"));
    EXPECT_EQ(json["warnings"], 0) << "the script's look aimed the head, whose ray met the pack it named";
    ASSERT_TRUE(json.contains("eyeGaze"));
    const auto& gaze = json["eyeGaze"];
    EXPECT_EQ(gaze["samples"], 901);
    ASSERT_EQ(gaze["gaps"].size(), 1u) << gaze.dump();
    EXPECT_NEAR(gaze["gaps"][0]["start"].get<double>(), kLostFrom, 1.0 / 30);
    EXPECT_NEAR(gaze["gaps"][0]["end"].get<double>(), kLostTo, 1.0 / 30);
    EXPECT_EQ(gaze["framesWithoutGaze"], 9);
    EXPECT_FALSE(nlohmann::json::parse(fileText(scratch.path() / "head/visit.json")).contains("eyeGaze"));
}

// The face's heatmap differs from its picture where the samples put the gaze on the face, and nowhere else
// near it.
TEST_F(EyeGazeRun, TheHeatmapOfTheFaceWithTheMilkIsHotWhereTheEyesLooked) {
    ASSERT_EQ(run("eye", {"--eye-gaze", eyes(-25.0).string()}).code, 0);
    const fs::path folder = scratch.path() / "eye";
    const CsvRows faces = readCsv(folder / "shelf-faces.csv");
    const std::vector<std::string> sections = column(faces, "sections");
    const auto milk = static_cast<size_t>(
        std::find_if(sections.begin(), sections.end(),
                     [](const std::string& s) { return (";" + s + ";").find(";Shelves/Milk;") != std::string::npos; }) -
        sections.begin());
    ASSERT_LT(milk, sections.size());
    const auto field = [&](const char* name) { return std::stod(column(faces, name).at(milk)); };
    const CsvRows samples = readCsv(folder / "samples.csv");
    const auto gazeAt = [&](const char* name) { return std::stod(sampleAt(samples, 6.0, name)); };
    const double dx = gazeAt("gaze_x") - field("origin_x"), dy = gazeAt("gaze_y") - field("origin_y"),
                 dz = gazeAt("gaze_z") - field("origin_z");
    const double u = (dx * field("right_x") + dy * field("right_y") + dz * field("right_z")) / field("width");
    const double v = (dx * field("up_x") + dy * field("up_y") + dz * field("up_z")) / field("height");

    const codec::Image picture = readImageOrFail(folder / column(faces, "picture").at(milk));
    const codec::Image heat = readImageOrFail(folder / column(faces, "heatmap").at(milk));
    ASSERT_EQ(heat.width, picture.width);
    double sumX = 0, sumY = 0, count = 0;
    // Near the look's point: the face holds other sections the walk's gaze met.
    const int near = static_cast<int>(picture.width * 0.5 / field("width"));  // half a metre
    const int at = static_cast<int>(u * picture.width);
    for (int y = 0; y < picture.height; ++y)
        for (int x = std::max(0, at - near); x < std::min(picture.width, at + near); ++x)
            if (!std::equal(picture.row(y) + 4 * x, picture.row(y) + 4 * x + 3, heat.row(y) + 4 * x))
                sumX += x, sumY += y, ++count;
    ASSERT_GT(count, 0);
    EXPECT_NEAR(sumX / count, u * picture.width, 3.0);
    EXPECT_NEAR(sumY / count, (1.0 - v) * picture.height, 3.0);
}

TEST_F(EyeGazeRun, ABadFileIsRefusedWithItsRowBeforeTheVisit) {
    const std::string header = "time_s,dir_x,dir_y,dir_z,valid\n";
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> more;
        std::string says;
    } cases[] = {
        {"a bad row", header + "0,0,0,1,1\n1,0,0,2,1\n", {}, "eyes.csv: row 3: the direction (0, 0, 2) is 2 long"},
        {"a clock that misses the visit",
         header + "0,0,0,1,1\n1,0,0,1,1\n",
         {"--eye-gaze-offset", "100"},
         "do not overlap the visit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> more{"--eye-gaze", write("eyes.csv", c.text).string()};
        more.insert(more.end(), c.more.begin(), c.more.end());
        const Outcome refused = run("refused", more);
        EXPECT_EQ(refused.code, 1);
        EXPECT_NE(refused.err.find(c.says), std::string::npos) << refused.err;
        EXPECT_FALSE(fs::exists(scratch.path() / "refused"));
    }
}

}  // namespace
