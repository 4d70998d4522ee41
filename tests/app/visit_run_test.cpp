// `aisle run SCENE --visit SCRIPT --out DIR`: a scripted visit of a small store, played headless, and
// the results it leaves in its folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "codec/FileBytes.h"
#include "codec/Image.h"
#include "codec/Sha256.h"
#include "session/ProgramVersion.h"
#include "session/run/StudyLabels.h"
#include "session/run/WallTime.h"
#include "session/visit/VisitSummary.h"
#include "tests/EnvironmentSetting.h"
#include "tests/FileText.h"
#include "tests/ReadImage.h"
#include "tests/ScratchFolder.h"
#include "tests/app/RunAisle.h"
#include "tests/store/CartScene.h"

namespace {

namespace fs = std::filesystem;

// Plays scripted visits of a small test store through the command line and checks exit codes,
// printed lines and the files left in the results folder. Two helpers serve the tests: visit()
// runs a script and returns its outcome, while visitWatched() runs the milk purchase with an
// output buffer that calls back in the middle of the run, for tests that need a second run, a look
// at visit.json or a signal at that moment. The fixture pins the start time, so a repeated visit
// can be compared byte for byte. Other tests call label, time and summary functions directly.
constexpr const char* kScene = "tests/app/data/VisitRunStore.json";
constexpr const char* kBuyMilk = "tests/app/data/BuyMilk.visit";
constexpr const char* kWalkLeft = "tests/app/data/WalkLeft.visit";
constexpr const char* kWalkAndLeave = "tests/app/data/WalkAndLeave.visit";
constexpr int kRunWidth = 320;
constexpr int kRunHeight = 180;
const std::vector<std::string> kResults{"points.txt", "heatmap.png", "visit.json", "log.txt"};
constexpr const char* kStart = "2026-12-24T14:05:09.042+01:00";

size_t lineCount(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

// ordered_json keeps keys in the order of the text, where plain nlohmann::json would sort them, so
// the result can be checked against the written order.
std::vector<std::string> keysOf(const nlohmann::ordered_json& json) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    return keys;
}

// The heat's colours differ between red and blue; the picture under it (green, white and blends of
// the two) does not.
bool heated(const uint8_t* bgra) { return std::abs(int(bgra[2]) - int(bgra[0])) > 40; }

// Text written to it is kept; the first time `trigger` shows in it, `onTrigger` runs, in the middle of the run.
class WatchedBuffer final : public std::stringbuf {
public:
    WatchedBuffer(std::string trigger, std::function<void()> onTrigger)
        : trigger_(std::move(trigger)), onTrigger_(std::move(onTrigger)) {}

protected:
    // The text is stored before the search, and the whole buffer is searched, so a trigger split
    // over several writes is still found. The callback is emptied before it is called: it runs
    // once, and a write made from inside it does not start it again. Single characters put with
    // sputc do not pass through here, but they are in the buffer at the next xsputn.
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        const std::streamsize written = std::stringbuf::xsputn(text, count);
        if (onTrigger_ && str().find(trigger_) != std::string::npos) std::exchange(onTrigger_, nullptr)();
        return written;
    }

private:
    std::string trigger_;
    std::function<void()> onTrigger_;
};

class VisitRun : public ::testing::Test {
protected:
    ScratchFolder scratch{"visit-run"};
    // Held for the whole test, so start times and dated folder names are predictable.
    EnvironmentSetting fixedTime{session::kFixedTimeVariable, kStart};

    // An empty `out` leaves out --out, and `more` goes last. The small frame size also sets the
    // size of heatmap.png, which the picture checks rely on.
    Outcome visit(const std::string& script, const fs::path& out, std::vector<std::string> more = {}) {
        std::vector<std::string> args{"run",  kScene,   "--visit",
                                      script, "--size", std::to_string(kRunWidth) + "x" + std::to_string(kRunHeight)};
        if (!out.empty()) args.insert(args.end(), {"--out", out.string()});
        args.insert(args.end(), more.begin(), more.end());
        return runAisle(args);
    }

    // The milk's purchase into `out`, calling `midway` when the purchase's log line is printed.
    static Outcome visitWatched(const fs::path& out, std::function<void()> midway) {
        // The engine log is printed with --verbose alone, so that flag below is what lets the
        // trigger show up. The command line is called directly, in place of runAisle(), because
        // the run has to write into this buffer.
        WatchedBuffer watched("[info] Buy (Cart)", std::move(midway));
        std::ostream watchedOut(&watched);
        std::ostringstream err;
        const std::vector<std::string> args{"aisle", "run",        kScene,   "--visit", kBuyMilk,
                                            "--out", out.string(), "--size", "64x36",   "--verbose"};
        std::vector<const char*> argv;
        for (const std::string& arg : args) argv.push_back(arg.c_str());
        const int code = app::runCommandLine(static_cast<int>(argv.size()), argv.data(), watchedOut, err);
        return {code, watched.str(), err.str()};
    }
};

TEST_F(VisitRun, APurchaseAndCheckoutLeaveTheVisitsResults) {
    const fs::path out = scratch.path() / "first";
    const Outcome run = visit(kBuyMilk, out);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("results: " + out.string() + "\n"), std::string::npos) << run.out;
    for (const std::string& file : kResults) EXPECT_TRUE(fs::is_regular_file(out / file)) << file;
    // The listing names every file the visit wrote.
    for (const auto& entry : fs::directory_iterator(out))
        EXPECT_NE(run.out.find("  " + entry.path().filename().string() + " "), std::string::npos) << entry.path();

    const auto json = nlohmann::ordered_json::parse(fileText(out / "visit.json"));
    // Compared as an ordered list, so a key added, dropped or moved in visit.json fails here.
    EXPECT_EQ(keysOf(json), (std::vector<std::string>{"scene",   "script",   "fps",       "frames",      "seconds",
                                                      "mode",    "items",    "itemCount", "totalPrice",  "checkout",
                                                      "samples", "warnings", "errors",    "participant", "condition",
                                                      "study",   "started",  "sceneFile", "sceneSha256", "sceneSources",
                                                      "version", "end",      "cartEvents"}));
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
    EXPECT_TRUE(json["participant"].is_null());
    EXPECT_EQ(json["started"], kStart);
    EXPECT_EQ(json["sceneFile"], kScene);
    EXPECT_EQ(json["sceneSha256"], codec::sha256Hex(codec::readFileBytes(kScene, 1 << 20).value()));
    EXPECT_EQ(json["version"], session::programVersion());
    EXPECT_EQ(json["end"], "finished");
    // At 10 frames a second, 1.2 seconds is frame 12, the frame on which the termination test
    // below ends.
    EXPECT_EQ(json["cartEvents"],
              nlohmann::ordered_json::parse(
                  R"([{"time": 1.2, "event": "bought", "name": "MilkModel", "price": 1.5, "index": 0}])"));
    const size_t samples = json["samples"];
    EXPECT_GT(samples, 0u);
    EXPECT_EQ(lineCount(fileText(out / "points.txt")), samples);
    // The log file holds the engine's lines even without --verbose, while the printed output must
    // not.
    EXPECT_NE(fileText(out / "log.txt").find("[info] Finish (Cart)\n"), std::string::npos);
    EXPECT_EQ(run.out.find("[info]"), std::string::npos) << "the engine log is printed with --verbose only";
    EXPECT_NE(run.out.find("  visit.json   1 item, total 1.5, finished (1 bought, 0 removed)\n"), std::string::npos)
        << run.out;

    const codec::Image heatmap = readImageOrFail(out / "heatmap.png");
    ASSERT_EQ(heatmap.width, kRunWidth);
    ASSERT_EQ(heatmap.height, kRunHeight);
    bool anyHeat = false;
    // Four bytes a pixel in the order blue, green, red, alpha, so byte 4 * x starts pixel x of the
    // row. One heated pixel is enough here; where the heat lies is checked in the next test.
    for (int y = 0; y < heatmap.height; ++y)
        for (int x = 0; x < heatmap.width; ++x) anyHeat = anyHeat || heated(heatmap.row(y) + 4 * x);
    EXPECT_TRUE(anyHeat);
    // Away from the samples the floor plan's picture shows: its camera's green, not white.
    const uint8_t* corner = heatmap.row(2) + 4 * 2;
    // White has equal green and red, a difference of 0, so a blank background fails this while the
    // plan's green passes.
    EXPECT_GT(int(corner[1]), int(corner[2]) + 50);

    // The same visit again, at the same fixed start time, gives the same bytes.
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
        // The scene named in the summary line. The second script ends in the menu, yet visit.json
        // must still describe the store's cart.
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
        ASSERT_EQ(heatmap.height, kRunHeight);
        // Sum of the heated pixels' row numbers; divided by their count it gives the mean row.
        // Heat at rows 40 and 60 gives 100 / 2 = 50, in the upper half.
        long rows = 0;
        long heat = 0;
        for (int y = 0; y < heatmap.height; ++y)
            for (int x = 0; x < heatmap.width; ++x)
                if (heated(heatmap.row(y) + 4 * x)) {
                    rows += y;
                    ++heat;
                }
        // Without heat the division below would be by zero. The mean row then has to be under 180
        // / 2 = 90.
        ASSERT_GT(heat, 0);
        EXPECT_LT(rows / heat, kRunHeight / 2);
        // The heat lies on the floor plan even when the plan went with its scene.
        const uint8_t* corner = heatmap.row(kRunHeight - 3) + 4 * 2;
        EXPECT_GT(int(corner[1]), int(corner[2]) + 50);
    }
}

TEST_F(VisitRun, AShelfVisitsPointFileHoldsTheSamplesItCountsAfterItsFinish) {
    // The demo's checkout, then the gaze back on the shelf for three seconds.
    const fs::path script = scratch.path() / "after-finish.visit";
    std::ofstream(script) << fileText("visits/demo-shelf.visit") << "look Shelves/Lineal/CornFlakes 3\n";
    const fs::path out = scratch.path() / "shelf";
    const Outcome run = runAisle({"run", "Shelf", "--visit", script.string(), "--out", out.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    const auto json = nlohmann::ordered_json::parse(fileText(out / "visit.json"));
    ASSERT_EQ(json["checkout"], "finished");
    const size_t samples = json["samples"];
    EXPECT_GT(samples, 0u);
    // visit.json, the point file and the printed listing must agree on one number, though the
    // visit goes on after checkout.
    EXPECT_EQ(lineCount(fileText(out / "points.txt")), samples);
    EXPECT_NE(run.out.find("points.txt   " + std::to_string(samples) + " samples"), std::string::npos) << run.out;
}

TEST_F(VisitRun, VisitJsonsSecondsAreToTheMillisecond) {
    const fs::path out = scratch.path() / "milk";
    ASSERT_EQ(runAisle({"run", "Store", "--visit", "visits/milk-shelf.visit", "--out", out.string()}).code, 0);
    const auto json = nlohmann::ordered_json::parse(fileText(out / "visit.json"));
    const double seconds = json["seconds"];
    EXPECT_GT(seconds, 1.0);
    // Rounding to three decimals must change nothing. A value of 1.233 becomes 1233 and then 1.233
    // again, while an unrounded 37 / 30 = 1.23333 would come back as 1.233 and differ.
    EXPECT_EQ(seconds, std::round(seconds * 1000.0) / 1000.0) << json["seconds"].dump();
}

TEST_F(VisitRun, RefusesWhatItCannotRunAndWritesOverNothing) {
    const fs::path missing = scratch.path() / "Missing.visit";
    std::ofstream(missing) << "fps 10\nwait 0.1\nlook Shelves/Nothing\n";
    const fs::path taken = scratch.path() / "taken";
    fs::create_directories(taken);
    std::ofstream(taken / "earlier.txt") << "an earlier visit\n";
    const std::string out = (scratch.path() / "out").string();

    // Code 1 goes with a script that cannot be played, code 2 with arguments, settings or folders
    // that cannot be used. The message is a part that the error output must contain, not the whole
    // of it.
    const struct {
        const char* name;
        std::vector<std::string> args;
        int code;
        std::string message;
        const char* startTime = nullptr;  // AISLE_FIXED_TIME, when not the suite's
    } cases[] = {
        {"a look at an object the scene lacks",
         {"run", kScene, "--visit", missing.string(), "--out", out},
         1,
         missing.string() + ":3: no object \"Shelves/Nothing\"",
         nullptr},
        {"a folder that holds files",
         {"run", kScene, "--visit", kBuyMilk, "--out", taken.string()},
         2,
         taken.string() + ": the folder holds files already; results are never written over",
         nullptr},
        {"a fixed start time that is not a time",
         {"run", kScene, "--visit", kBuyMilk, "--out", out, "--participant", "P1"},
         2,
         "AISLE_FIXED_TIME: \"noon\" is not an ISO 8601 time",
         "noon"},
        {"a label without a script", {"run", kScene, "--participant", "P1"}, 2, "--visit", nullptr},
        {"a folder without a script", {"run", kScene, "--out", out}, 2, "--visit", nullptr},
        {"a run length with a script",
         {"run", kScene, "--visit", kBuyMilk, "--out", out, "--seconds", "2"},
         2,
         "--seconds",
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built inside the loop so that an override lasts for its own case and is gone before the
        // next one starts.
        std::optional<EnvironmentSetting> startTime;
        if (c.startTime) startTime.emplace(session::kFixedTimeVariable, c.startTime);
        const Outcome run = runAisle(c.args);
        EXPECT_EQ(run.code, c.code) << run.out << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(fs::path(out) / "visit.json"));
    }
    EXPECT_EQ(fileText(taken / "earlier.txt"), "an earlier visit\n");
    // One entry means the refused run added nothing beside the earlier file, not even a hidden
    // one, as directory_iterator lists those too.
    EXPECT_EQ(std::distance(fs::directory_iterator(taken), fs::directory_iterator()), 1);
}

TEST_F(VisitRun, ASecondRunIntoAFolderInUseFailsAtOnceAndAFailedRunLeavesNoFolder) {
    const fs::path out = scratch.path() / "shared";
    Outcome second;
    // The second run starts from inside the first one's output write, when the first has taken the
    // folder and has not yet ended. That makes the overlap certain without threads or waiting.
    const Outcome first = visitWatched(out, [&] { second = visit(kWalkLeft, out); });
    EXPECT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(second.code, 2);
    EXPECT_EQ(second.err, "[error] " + out.string() + ": another run is writing its results into this folder now\n");
    EXPECT_EQ(nlohmann::ordered_json::parse(fileText(out / "visit.json"))["cartEvents"].size(), 1u)
        << "the first run's results, unmixed";

    const fs::path bad = scratch.path() / "Bad.visit";
    // The second line's word is not a script command, so the run stops with code 1 before the
    // results folder is made.
    std::ofstream(bad) << "wait 1\nstroll 2\n";
    const fs::path never = scratch.path() / "never";
    EXPECT_EQ(visit(bad.string(), never).code, 1);
    EXPECT_FALSE(fs::exists(never)) << "no empty folder is left by a run that failed before its visit";
}

TEST_F(VisitRun, ScriptsAndResultsFoldersOfEveryKindAreReadOrRefusedClearly) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::string script = fileText(kWalkLeft);
    // Nothing reads the pipe until the write is done, so a script larger than the pipe's capacity
    // would block the test for good.
    ASSERT_LT(script.size(), 4096u) << "the pipe holds it all";
    // The write end is closed next; without that the reader would wait for more and not reach the
    // end of the script.
    ASSERT_EQ(::write(ends[1], script.data(), script.size()), static_cast<ssize_t>(script.size()));
    ::close(ends[1]);
    // /dev/fd/N opens descriptor N of this process, so the read end has to stay open until the
    // visit returns.
    const Outcome piped = visit("/dev/fd/" + std::to_string(ends[0]), scratch.path() / "piped");
    ::close(ends[0]);
    EXPECT_EQ(piped.code, 0) << piped.err;
    EXPECT_GT(nlohmann::ordered_json::parse(fileText(scratch.path() / "piped" / "visit.json"))["frames"], 0)
        << "a script through a pipe plays its frames";

    const fs::path folder = scratch.path() / "left over";
    fs::create_directories(folder);
    // A hidden temporary file alone does not make the folder count as taken: the run accepts it,
    // unlike the folder with earlier.txt above, and clears the file away.
    std::ofstream(folder / ".heatmap.png.99999-0.tmp") << "a killed run's half heatmap";
    const Outcome over = visit(kWalkLeft, folder);
    EXPECT_EQ(over.code, 0) << over.err;
    EXPECT_FALSE(fs::exists(folder / ".heatmap.png.99999-0.tmp"));
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path() << ": no hidden file is left";

    const Outcome asFolder = visit(scratch.path().string(), scratch.path() / "folder-script");
    EXPECT_EQ(asFolder.code, 1);
    EXPECT_NE(asFolder.err.find(scratch.path().string() + ": cannot read: Is a directory"), std::string::npos)
        << asFolder.err;
}

TEST_F(VisitRun, VisitJsonSaysRunningFromBeforeTheFirstFrameUntilTheVisitEnds) {
    const fs::path out = scratch.path() / "midway";
    std::string midway;
    // The purchase's log line comes while the visit runs: visit.json is the one written at the start.
    const Outcome run = visitWatched(out, [&] { midway = fileText(out / "visit.json"); });
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_FALSE(midway.empty());
    const auto started = nlohmann::ordered_json::parse(midway);
    EXPECT_EQ(started["end"], "running");
    // Still 0 although the purchase has happened by now: up to this point the file is as written
    // at the start, and the real count arrives when the visit ends.
    EXPECT_EQ(started["frames"], 0);
    EXPECT_EQ(started["checkout"], "shopping");
    EXPECT_EQ(started["cartEvents"], nlohmann::ordered_json::array());
    EXPECT_EQ(started["started"], kStart);
    const auto ended = nlohmann::ordered_json::parse(fileText(out / "visit.json"));
    EXPECT_EQ(ended["end"], "finished");
    EXPECT_EQ(ended["cartEvents"].size(), 1u);
}

TEST_F(VisitRun, ATerminationSignalEndsTheVisitAfterItsFrameWithItsResultsWhole) {
    const fs::path out = scratch.path() / "terminated";
    // std::raise returns after the signal's handler has run, so the signal is noted while the
    // purchase's frame is still being played. That frame completes, the results are written and
    // the exit code is 0.
    const Outcome run = visitWatched(out, [] { std::raise(SIGTERM); });
    ASSERT_EQ(run.code, 0) << run.err;
    const auto json = nlohmann::ordered_json::parse(fileText(out / "visit.json"));
    EXPECT_EQ(json["end"], "killed");
    EXPECT_EQ(json["checkout"], "shopping");
    EXPECT_EQ(json["cartEvents"].size(), 1u);
    EXPECT_EQ(json["frames"], 12);  // the purchase's frame is the visit's last
    EXPECT_NE(run.err.find("[warning] terminated after frame 12: the visit ends here\n"), std::string::npos) << run.err;
}

TEST_F(VisitRun, TheEndSaysHowTheVisitEnded) {
    const fs::path backAndQuit = scratch.path() / "BackAndQuit.visit";
    // The first Escape leaves the store for the menu and the second quits there, with half a
    // second between them.
    std::ofstream(backAndQuit) << "fps 20\nkey Escape\nwait 0.5\nkey Escape\nwait 0.5\n";
    const struct {
        const char* name;
        std::string script;
        const char* end;
    } cases[] = {
        {"the script played to its end", kWalkLeft, "finished"},
        {"the back key left the store for good", kWalkAndLeave, "back key"},
        {"the back key at the menu quit", backAndQuit.string(), "back key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path out = scratch.path() / c.name;
        ASSERT_EQ(visit(c.script, out).code, 0);
        EXPECT_EQ(nlohmann::ordered_json::parse(fileText(out / "visit.json"))["end"], c.end);
    }
}

TEST_F(VisitRun, LabelsNameTheNewFolderSafelyAndStayAsGivenInVisitJson) {
    // Without --out the folder is made under results/ of the current folder.
    const fs::path here = fs::current_path();
    // Made absolute before the working folder changes, as the relative paths would not resolve
    // from the scratch folder.
    const fs::path scene = fs::absolute(kScene);
    const fs::path script = fs::absolute(kBuyMilk);
    fs::current_path(scratch.path());
    const auto run = [&] {
        return runAisle({"run", scene.string(), "--visit", script.string(), "--size", "64x36", "--participant",
                         "P/07\tx", "--condition", "..\\a:b", "--study", "Pilot \xC3\xA9tude"});
    };
    const Outcome first = run();
    const Outcome second = run();
    // Restored before the first ASSERT: a failing ASSERT returns from the test, and later tests in
    // this process would then look for their relative paths in the wrong folder.
    fs::current_path(here);
    ASSERT_EQ(first.code, 0) << first.err;
    ASSERT_EQ(second.code, 0) << second.err;
    const fs::path folder = scratch.path() / "results" / "VisitRunStore";
    // Start time, study, participant and condition, joined by hyphens. In the participant the
    // slash and the tab each become an underscore; the condition loses its leading dots, and its
    // backslash and colon become underscores; the study's space does too, while its é stays.
    const std::string name = "20261224-140509-Pilot_\xC3\xA9tude-P_07_x-_a_b";
    EXPECT_NE(first.out.find("results: results/VisitRunStore/" + name + "\n"), std::string::npos) << first.out;
    // Both runs have the same pinned second and the same labels, so the name is already taken and
    // the second run gets a suffix.
    EXPECT_NE(second.out.find("results: results/VisitRunStore/" + name + "-2\n"), std::string::npos) << second.out;
    const auto json = nlohmann::ordered_json::parse(fileText(folder / name / "visit.json"));
    EXPECT_EQ(json["participant"], "P/07\tx");
    EXPECT_EQ(json["condition"], "..\\a:b");
    EXPECT_EQ(json["study"], "Pilot \xC3\xA9tude");
}

TEST_F(VisitRun, APathThatIsNotUtf8IsWrittenWithItsBytesEscaped) {
    // Byte E9 alone is é in Latin-1 but not valid UTF-8, which JSON text has to be.
    const fs::path script = scratch.path() / "Caf\xE9.visit";
    fs::copy_file(kBuyMilk, script);
    const fs::path out = scratch.path() / "latin1";
    const Outcome run = visit(script.string(), out);
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string text = fileText(out / "visit.json");
    // The C++ literal stands for two backslashes: the escape adds one, and JSON doubles it. Parsed
    // back, one remains, as the next check shows.
    EXPECT_NE(text.find("Caf\\\\xE9.visit\","), std::string::npos) << text;
    EXPECT_EQ(nlohmann::ordered_json::parse(text)["script"], (scratch.path() / "Caf\\xE9.visit").string());
}

// The limit counts bytes, not characters: 31 letters plus the two-byte é make 33 bytes, and the é
// is dropped whole, since keeping its first byte would leave invalid UTF-8. An invalid byte
// becomes one underscore, as separators, spaces and controls do.
TEST(StudyLabels, AFolderLabelHasNoSeparatorsNorControlsAndIsShort) {
    const struct {
        const char* name;
        std::string label;
        std::string expected;
    } cases[] = {
        {"kept", "P07-a_b.c", "P07-a_b.c"},
        {"separators and spaces", "a/b\\c d:e", "a_b_c_d_e"},
        {"controls", "a\tb\nc\x7f", "a_b_c_"},
        {"leading dots", "../up", "_up"},
        {"only dots", "..", ""},
        {"whole characters stay", "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
        {"invalid bytes", "a\xE9z", "a_z"},
        {"cut to the limit", std::string(40, 'x'), std::string(session::kFolderLabelBytes, 'x')},
        {"never inside a character", std::string(31, 'x') + "\xC3\xA9", std::string(31, 'x')},
    };
    for (const auto& c : cases) EXPECT_EQ(session::folderLabel(c.label), c.expected) << c.name;
}

// The offset is kept as written and not converted to UTC, and Z comes back as +00:00. A time
// without an offset is refused, since it does not name one moment.
TEST(WallTime, AnIsoTimeReadsBackAsWritten) {
    const struct {
        const char* name;
        const char* text;
        const char* written;  // null: refused
    } cases[] = {
        {"east of UTC", "2026-12-24T14:05:09.042+01:00", "2026-12-24T14:05:09.042+01:00"},
        {"west of UTC", "2026-07-01T08:00:00.000-04:30", "2026-07-01T08:00:00.000-04:30"},
        {"UTC and no milliseconds", "2026-12-24T13:05:09Z", "2026-12-24T13:05:09.000+00:00"},
        {"no offset", "2026-12-24T14:05:09", nullptr},
        {"a month 13", "2026-13-24T14:05:09Z", nullptr},
        {"a space for T", "2026-12-24 14:05:09Z", nullptr},
        {"trailing text", "2026-12-24T14:05:09Zx", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<session::WallTime> time = session::parseIsoTime(c.text);
        ASSERT_EQ(time.has_value(), c.written != nullptr);
        if (time) {
            EXPECT_EQ(session::isoTime(*time), c.written);
        }
    }
}

// The summary's cart is left unset: mode and checkout are then null, while the items are an empty
// list and the counts are zeros.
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
    // 36 x 2.79 is 100.44, but 2.79f is only the nearest float, so adding 36 of them in binary
    // need not give that.
    scene.fill(36, 2.79f);
    session::VisitSummary summary;
    summary.cart = session::summarizeCart(*scene.cart);
    const std::string text = session::visitJson(summary);
    // The text is searched as well because it shows the digits themselves; a long tail such as
    // 100.43999 would be caught here.
    EXPECT_NE(text.find("\"totalPrice\": 100.44,\n"), std::string::npos) << text;
    const auto json = nlohmann::ordered_json::parse(text);
    EXPECT_EQ(json["totalPrice"], 100.44);
    ASSERT_EQ(json["items"].size(), 36u);
    // 2.79f widened to double is not equal to 2.79, so this passes only if the price was brought
    // back to its decimal form.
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
    // The suffix is removed from the end as often as it repeats; the same text at the front stays.
    for (const auto& c : cases) EXPECT_EQ(session::itemName(c.name), c.expected) << c.name;
}

}  // namespace

// The results line shows a folder name's terminal controls escaped, so the name cannot act on the terminal.
TEST_F(VisitRun, TheResultsLineShowsAFolderNamesControlsEscaped) {
    // The folder is created with the raw ESC and BEL bytes in its name. In the printed line those
    // two become \x1B and \x07 as plain text, while the characters between them stay as they are.
    const Outcome run = visit(kBuyMilk, scratch.path() / "title\x1b]0;owned\x07");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("results: " + scratch.path().string() + "/title\\x1B]0;owned\\x07\n"), std::string::npos)
        << run.out;
}
