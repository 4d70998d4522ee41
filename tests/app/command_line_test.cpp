/*
 * Runs whole command lines through `runAisle` and checks the three parts of the `Outcome`: exit
 * code, standard output text and error text. The fixture first fills a scratch scenes folder with
 * small JSON scenes, and its `run` helper points the `run` command there, while tests of other
 * commands pass `--scenes` themselves. Exit codes separate the failures: 1 for a scene that cannot
 * load, 2 for a wrong command line, 4 for an image that cannot be written. The picture tests go
 * further and read pixels back from the written file. The last two tests call the session
 * functions directly, with no command line.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/CommandLine.h"
#include "session/ProgramVersion.h"
#include "session/SceneRun.h"
#include "session/ScenesDirectory.h"
#include "tests/ReadImage.h"
#include "tests/ScratchFolder.h"
#include "tests/app/RunAisle.h"

namespace {

// A scenes folder of the test's own, so that runs never depend on the bundled data.
struct CommandLineTest : ::testing::Test {
    // Must stay declared above `scenes`, whose initializer calls `folder.path()`; members are
    // constructed in declaration order.
    ScratchFolder folder{"command-line-scenes"};
    std::filesystem::path scenes = folder.path();

    // One scene runs and quits by itself (Beats), one runs but logs a warning (Flat), and two fail
    // to load (Broken, Dangling). The unknown-scene test spells out this list, so a scene added
    // here changes the message it expects.
    CommandLineTest() {
        // Three beats 0.5 s apart make the scene quit at 1.5 s; the frame counts expected below
        // follow from that.
        write("Beats.json", R"({"objects": [{"name": "Heart",
            "components": [{"type": "Heartbeat", "interval": 0.5, "quitAfter": 3}]}]})");
        write("Flat.json", R"({"objects": [{"name": "Heart",
            "components": [{"type": "Heartbeat", "interval": 0}]}]})");
        write("Broken.json", R"({"objects": [{"name": "Heart", "components": [{"type": "NoSuchType"}]}]})");
        // Unlike Broken, the component type exists here, but its label names nothing in the scene.
        write("Dangling.json", R"({"objects": [{"name": "Heart",
            "components": [{"type": "Heartbeat", "label": "NoSuchLabel"}]}]})");
    }
    // The stream is a temporary, so the file is flushed and closed before the call returns and a
    // following run can read it.
    void write(const std::string& name, const std::string& text) { std::ofstream(scenes / name) << text; }
    // Puts the command in front and the scenes folder at the back, so callers pass just the scene
    // and its options.
    Outcome run(std::vector<std::string> args) {
        args.insert(args.begin(), {"run"});
        args.insert(args.end(), {"--scenes", scenes.string()});
        return runAisle(args);
    }
};

}  // namespace

TEST_F(CommandLineTest, RunSumsUpOrPrintsTheLogAndEndsWhenTheSceneQuits) {
    // The scene quits after 3 x 0.5 s = 1.5 s, which is 15 frames at 10 fps, well short of the 100
    // frames that `--seconds 10` would allow. Hence "ended by the scene".
    const std::string summary =
        "summary: scene Beats, 15 frames, 1.500 s simulated, 1 objects, 0 warnings, 0 errors, ended by the scene\n";
    const Outcome outcome = run({"Beats", "--seconds", "10", "--fps", "10", "--verbose"});
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_EQ(outcome.out,
              "[info] Heartbeat 1 (Heart)\n[info] Heartbeat 2 (Heart)\n[info] Heartbeat 3 (Heart)\n" + summary);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(run({"Beats", "--seconds", "10", "--fps", "10", "-v"}).out, outcome.out) << "runs are repeatable";
    EXPECT_EQ(run({"Beats", "--seconds", "10", "--fps", "10"}).out, summary) << "by default, the summary alone";
    // Joining both streams checks in one go that each is empty.
    const Outcome quiet = run({"Beats", "--seconds", "10", "--fps", "10", "-q"});
    EXPECT_EQ(quiet.code, 0);
    EXPECT_EQ(quiet.out + quiet.err, "");
    EXPECT_EQ(run({"Beats", "-q", "-v"}).code, 2) << "quiet and verbose at once";
}

TEST_F(CommandLineTest, QuietStillPrintsWarningsAndErrors) {
    // Quiet drops the summary from the output stream, but the warning still reaches the error
    // stream and the exit code stays 0.
    const Outcome flat = run({"Flat", "--seconds", "0.1", "--quiet"});
    EXPECT_EQ(flat.code, 0);
    EXPECT_EQ(flat.out, "");
    EXPECT_EQ(flat.err, "[warning] Heartbeat interval must be above 0 s, found 0 (Heart)\n");
    const Outcome missing = run({"Missing", "-q"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("[error] "), std::string::npos);
}

TEST_F(CommandLineTest, ASceneFilePathRunsLikeAName) {
    // The summary names the scene Beats, without folder or extension. 1.2 s at 5 fps is 6 frames,
    // and the time limit falls before the third beat at 1.5 s, so here the limit ends the run and
    // not the scene.
    const Outcome outcome = run({(scenes / "Beats.json").string(), "--seconds", "1.2", "--fps", "5"});
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("summary: scene Beats, 6 frames, 1.200 s simulated"), std::string::npos) << outcome.out;
}

TEST_F(CommandLineTest, ASceneThatCannotLoadEndsWithTheLoadersOneLine) {
    for (const char* scene : {"Missing", "Broken", "Dangling"}) {
        const Outcome outcome = run({scene});
        EXPECT_EQ(outcome.code, 1) << scene;
        EXPECT_EQ(outcome.out, "") << scene;
        // Counting newlines holds the loader to a single line, so one failure can't spill into a
        // chain of follow-up errors.
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
        EXPECT_NE(outcome.err.find(std::string(scene) + ".json"), std::string::npos) << outcome.err;
    }
}

TEST_F(CommandLineTest, WarningsGoToTheErrorStreamAndAreCounted) {
    const Outcome flat = run({"Flat", "--seconds", "0.1"});
    EXPECT_EQ(flat.code, 0);
    // The whole stream is compared, so a second copy of the warning would fail the test too.
    EXPECT_EQ(flat.err, "[warning] Heartbeat interval must be above 0 s, found 0 (Heart)\n");
    EXPECT_NE(flat.out.find("1 warnings, 0 errors"), std::string::npos) << flat.out;
}

TEST_F(CommandLineTest, BadArgumentsExitWithTwo) {
    // These bypass the `run` helper because some rows use another command or none. Most rows spoil
    // one thing: a pose with four numbers instead of five, a size lacking its height, two options
    // that exclude each other. The large sizes show that the product of the sides is limited as
    // well as each side: 8193x8192 is refused although 16384 is an allowed side.
    const std::vector<std::vector<std::string>> cases = {
        {"run"},
        {"run", "Beats", "--fps", "0"},
        {"run", "Beats", "--fps", "ten"},
        {"run", "Beats", "--seconds", "-1"},
        {"run", "Beats", "--seconds", "nan"},
        {"walk", "Beats"},
        {"shot", "Beats"},
        {"shot", "Beats", "--out", "x.png", "--size", "0x10"},
        {"shot", "Beats", "--out", "x.png", "--size", "640x"},
        {"shot", "Beats", "--out", "x.png", "--size", "99999x10"},
        {"shot", "Beats", "--out", "x.png", "--pose", "0,1.6,0,90"},
        {"shot", "Beats", "--out", "x.png", "--pose", "0,1.6,0,ninety,0"},
        {"shot", "Beats", "--out", "x.png", "--pose", "0,1.6,0,90,0", "--from", "Heart"},
        {"shot", "Beats", "--out", "x.png", "--size", "16384x16384"},  // sides allowed, but 6 GB to render
        {"run", "Beats", "--visit", "x.visit", "--size", "8193x8192"},
        {"heatmap", "points.txt", "--out", "x.png", "--size", "10000x10000"},
        {},
    };
    for (const auto& args : cases) {
        const Outcome outcome = runAisle(args);
        EXPECT_EQ(outcome.code, 2) << testing::PrintToString(args);
        EXPECT_NE(outcome.err, "") << testing::PrintToString(args);
    }
    // Asking for help succeeds, whereas the empty command line in the last row above counts as an
    // error.
    EXPECT_EQ(runAisle({"--help"}).code, 0);
}

TEST_F(CommandLineTest, ShotWritesOneRenderedFrame) {
    // The camera stands 3 units in front of the cube at the origin and looks along +z.
    write("Lit.json", R"({"objects": [
        {"name": "Head", "tag": "MainCamera", "position": [0, 0, -3],
         "components": [{"type": "Camera", "backgroundColor": "#00ff00"}]},
        {"name": "Box", "components": [{"type": "MeshRenderer", "mesh": "Cube"}]}]})");
    // The renderer's shaders are part of a scenes folder.
    std::filesystem::copy(session::bundledScenesDirectory() / "shaders", scenes / "shaders");
    const std::filesystem::path image = scenes / "lit.png";
    const Outcome outcome =
        runAisle({"shot", "Lit", "--out", image.string(), "--size", "64x32", "--scenes", scenes.string()});
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_TRUE(std::filesystem::exists(image));
    EXPECT_EQ(runAisle({"shot", "Missing", "--out", image.string(), "--scenes", scenes.string()}).code, 1);
    // The scene is the one that rendered above; the output folder `no` was never created, so the
    // write fails and gives 4 instead of 1.
    EXPECT_EQ(
        runAisle({"shot", "Lit", "--out", (scenes / "no" / "such.png").string(), "--scenes", scenes.string()}).code, 4);
}

// Compares viewpoints by the colour of a single pixel: the box is pure red and the background pure
// green, so the red channel in the middle is 255 on the box and 0 beside it. The unlit shader
// keeps the box's colour exact from every side.
TEST_F(CommandLineTest, ShotTakesThePoseOrTheObjectItIsToldToShootFrom) {
    write("Posed.json", R"({"objects": [
        {"name": "Head", "tag": "MainCamera", "position": [0, 0, -3],
         "components": [{"type": "Camera", "backgroundColor": "#00ff00"}]},
        {"name": "Behind", "position": [0, 0, 3], "rotation": [0, 180, 0]},
        {"name": "Box", "components": [{"type": "MeshRenderer", "mesh": "Cube", "shader": "unlit_color",
                                        "color": "#ff0000"}]}]})");
    std::filesystem::copy(session::bundledScenesDirectory() / "shaders", scenes / "shaders");
    const std::filesystem::path image = scenes / "posed.png";
    // Shoots with the extra options and returns the red value of the middle pixel. Every call
    // overwrites the same image file, so the picture has to be read before the next shot.
    const auto centre = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = {"shot",   "Posed", "--out",    image.string(),
                                         "--size", "32x32", "--scenes", scenes.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        const Outcome outcome = runAisle(args);
        EXPECT_EQ(outcome.code, 0) << outcome.err;
        const codec::Image shot = readImageOrFail(image);
        // Pixels take four bytes in blue, green, red order, so red of column 16 is byte 16 * 4 + 2
        // = 66 of the row. An empty image gives 0, since it has no row to read.
        return shot.empty() ? 0 : int(shot.row(16)[16 * 4 + 2]);  // red, where the box is
    };
    EXPECT_EQ(centre({}), 255) << "the scene's own camera sees the box";
    // The pose is x, y, z, then yaw and pitch in degrees; a yaw of 180 turns the camera's back on
    // the box.
    EXPECT_EQ(centre({"--pose", "0,0,-3,180,0"}), 0) << "turned round, it sees the background";
    // Three units up and three back, a pitch of 45 degrees down passes exactly through the origin,
    // where the box is. Positive pitch therefore looks down.
    EXPECT_EQ(centre({"--pose", "0,3,-3,0,45"}), 255) << "from above, tipped down onto the box";
    // Behind stands at z = 3 and is itself turned by 180 degrees, so the object's rotation has to
    // be used along with its position.
    EXPECT_EQ(centre({"--from", "Behind"}), 255) << "from behind the box, facing it";

    const Outcome missing =
        runAisle({"shot", "Posed", "--out", image.string(), "--from", "Nowhere/Else", "--scenes", scenes.string()});

    // A wrong `--from` counts as a command line error, hence 2, even though it takes the loaded
    // scene to find it out.
    EXPECT_EQ(missing.code, 2);
    EXPECT_EQ(missing.err, "[error] shot: the scene has no object \"Nowhere/Else\" (Posed)\n");
}

TEST_F(CommandLineTest, ShotFromACameraSeesWhatThatCameraSees) {
    // Far off, an orthographic camera two box-widths high; a perspective one there would see a speck, and the
    // cube just in front of it.
    write("Plan.json", R"({"objects": [
        {"name": "Head", "tag": "MainCamera", "components": [{"type": "Camera", "backgroundColor": "#00ff00"}]},
        {"name": "Plan", "position": [0, 0, -40],
         "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 1, "nearClipPlane": 35,
                         "farClipPlane": 45, "backgroundColor": "#0000ff", "depth": -10}]},
        {"name": "Box", "components": [{"type": "MeshRenderer", "mesh": "Cube", "shader": "unlit_color", "color": "#ff0000"}]},
        {"name": "Near", "position": [0, 0, -38],
         "components": [{"type": "MeshRenderer", "mesh": "Cube", "shader": "unlit_color", "color": "#ffffff"}]}]})");
    std::filesystem::copy(session::bundledScenesDirectory() / "shaders", scenes / "shaders");
    const std::filesystem::path image = scenes / "plan.png";
    // The box is 40 units from the Plan camera, inside its clip range of 35 to 45; the white cube
    // is 2 units away and gets cut off. Taking only the camera's position and dropping its
    // projection, clip planes or background would change the pixels checked below.
    const Outcome outcome = runAisle(
        {"shot", "Plan", "--out", image.string(), "--size", "32x32", "--from", "Plan", "--scenes", scenes.string()});
    // Stops here on failure, as the pixel checks need a written image.
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    const codec::Image shot = readImageOrFail(image);
    ASSERT_FALSE(shot.empty());
    // Returns the first three bytes of a pixel, so the expected triples read blue, green, red: {0,
    // 0, 255} is red.
    const auto bgr = [&](int x, int y) {
        const uint8_t* p = shot.row(y) + x * 4;
        return std::vector<int>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(bgr(16, 16), (std::vector<int>{0, 0, 255})) << "the box, beyond the near cube the clip plane cuts off";
    // The view is 2 units high over 32 pixels and the box 1 unit, so it covers about pixels 8 to
    // 23 each way; 10 lies inside and 2 outside.
    EXPECT_EQ(bgr(10, 10), (std::vector<int>{0, 0, 255})) << "the box fills the middle half of the view";
    EXPECT_EQ(bgr(2, 2), (std::vector<int>{255, 0, 0})) << "the camera's own background";
}

TEST_F(CommandLineTest, ShotRefusesAnImageNameItCannotWriteBeforeItRenders) {
    const Outcome outcome = runAisle({"shot", "Missing", "--out", "x.txt", "--scenes", scenes.string()});
    EXPECT_EQ(outcome.code, 4) << "refused before the scene, which does not load, is even looked for";
    EXPECT_EQ(outcome.err, "[error] x.txt: unsupported extension '.txt' (use .png, .jpg, .jpeg or .bmp)\n");
}

// A value an option's check echoes is quoted as JSON; whatever else the parser echoes is escaped as it prints.
TEST_F(CommandLineTest, AnArgumentEchoedInAnErrorIsEscapedAndCut) {
    // Begins with the escape sequence that sets a terminal's title, closed by the bell character,
    // then goes on for 100,000 digits, so one argument tests both the escaping and the cutting.
    const std::string hostile = "\x1b]0;owned\x07" + std::string(100000, '9');
    const struct {
        std::vector<std::string> args;
        const char* shown;
    } cases[] = {
        {{"run", "Beats", "--fps", hostile}, "\"\\u001b]0;owned\\u00079999"},
        {{"run", "Beats", hostile}, "\\x1B]0;owned\\x079999"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = runAisle(c.args);
        EXPECT_EQ(outcome.code, 2);
        EXPECT_EQ(outcome.err.find('\x1b'), std::string::npos) << "no terminal code reaches the terminal";
        EXPECT_LT(outcome.err.size(), 2000u);
        EXPECT_NE(outcome.err.find(c.shown), std::string::npos) << outcome.err.substr(0, 400);
    }
}

TEST(CommandLine, VersionIsTheOneTheRecordsName) {
    const Outcome outcome = runAisle({"--version"});
    EXPECT_EQ(outcome.code, 0);
    // Compares the whole output, so the version must stand alone on its one line.
    EXPECT_EQ(outcome.out, fmt::format("aisle {}\n", session::programVersion()));
    EXPECT_EQ(outcome.err, "");
}

// Each command's help must contain its own line and none of the other six, which catches a help
// text wired to the wrong command. A reworded exit code line has to be changed here as well.
TEST(CommandLine, EachHelpListsItsOwnExitCodes) {
    struct Case {
        std::vector<std::string> args;
        const char* ownCode;  // a line only this command's help has
    };
    const std::vector<Case> cases{
        {{"run", "--help"}, "  4  no graphics context, or a result file could not be written"},
        {{"shot", "--help"}, "  2  the command line is wrong, or --from names no object of the scene"},
        {{"play", "--help"}, "  4  no window could be opened"},
        {{"heatmap", "--help"}, "  0  the image was written\n"},
        {{"capture", "--help"}, "  3  errors were logged, or fewer panoramas were saved than asked"},
        {{"study", "run", "--help"}, "  0  every visit of the shard played with no error"},
        {{"study", "aggregate", "--help"}, "  0  the tables and pictures were written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const Outcome outcome = runAisle(c.args);
        EXPECT_EQ(outcome.code, 0);
        EXPECT_NE(outcome.out.find("Exit codes:\n"), std::string::npos);
        EXPECT_NE(outcome.out.find(c.ownCode), std::string::npos) << outcome.out;
        for (const Case& other : cases) {
            // Compares pointers, not text; that is enough to skip the row itself, since `c` and
            // `other` walk the same vector.
            if (other.ownCode == c.ownCode) continue;
            EXPECT_EQ(outcome.out.find(other.ownCode), std::string::npos) << other.ownCode;
        }
    }
    // The program's own help and that of the `study` group cover several commands, so they refer
    // to the commands' help instead of listing codes.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"study", "--help"}}) {
        const Outcome outcome = runAisle(args);
        EXPECT_EQ(outcome.out.find("Exit codes:"), std::string::npos) << "no command's codes stand for all";
        EXPECT_NE(outcome.out.find("lists its exit codes"), std::string::npos) << outcome.out;
    }
}

TEST(CommandLine, AMistypedOptionOrCommandGetsTheClosestSuggested) {
    struct Case {
        std::vector<std::string> args;
        const char* suggestion;  // empty: none
    };
    for (const Case& c :
         {Case{{"run", "Store", "--vist", "a.visit"}, "Did you mean --visit for --vist?\n"},
          Case{{"run", "Store", "--fsp=3"}, "Did you mean --fps for --fsp?\n"},
          Case{{"capture", "Store", "--sterao"}, "Did you mean --stereo for --sterao?\n"},
          Case{{"study", "run", "--scnee", "Store", "a.visit"}, "Did you mean --scene for --scnee?\n"},
          Case{{"study", "agregate", "x"}, "Did you mean aggregate for agregate?\n"},
          Case{{"runn", "Store"}, "Did you mean run for runn?\n"}, Case{{"run", "Store", "--colour"}, ""}}) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const Outcome outcome = runAisle(c.args);
        EXPECT_EQ(outcome.code, 2);
        // When no suggestion is due, this searches for the general phrase and the next line
        // expects it to be absent; otherwise the exact sentence must be present. In `--fsp=3` the
        // value is left out of the suggestion.
        const std::string expected = *c.suggestion == 0 ? "Did you mean" : c.suggestion;
        EXPECT_EQ(outcome.err.find(expected) != std::string::npos, *c.suggestion != 0) << outcome.err;
    }
}

TEST_F(CommandLineTest, AnUnknownSceneNameListsTheScenesAndTheClosest) {
    const Outcome typo = run({"Beast"});
    EXPECT_EQ(typo.code, 1);
    // The scenes are listed alphabetically and without extension, not in the order the fixture
    // wrote them.
    EXPECT_EQ(typo.err, fmt::format("[error] {}: there is no scene \"Beast\" (did you mean \"Beats\"?); the folder "
                                    "{} holds Beats, Broken, Dangling, Flat\n",
                                    (scenes / "Beast.json").string(), scenes.string()));
    const Outcome far = run({"Kitchen"});
    EXPECT_EQ(far.code, 1);
    // The semicolon directly after the name shows that no suggestion was squeezed in: nothing in
    // the folder is close to Kitchen.
    EXPECT_NE(far.err.find("there is no scene \"Kitchen\"; the folder "), std::string::npos) << far.err;
    // The folder `none` doesn't exist, which must be reported as such and not as a missing scene.
    const Outcome empty = runAisle({"run", "Beats", "--scenes", (scenes / "none").string()});
    EXPECT_EQ(empty.code, 1);
    EXPECT_NE(empty.err.find("the scenes folder " + (scenes / "none").string() + " cannot be read"), std::string::npos)
        << empty.err;
}

TEST(FrameBudget, CoversTheSecondsWithoutAnExtraFrame) {
    struct Case {
        double seconds;
        int fps;
        uint64_t frames;
    };
    // A part of a frame rounds up: 0.01 s at 60 fps is 0.6 frames and gives 1. Whole results must
    // not gain a frame through floating point error, so 0.1 s at 30 fps stays 3, and zero seconds
    // need no frame.
    for (const Case& c : {Case{5, 60, 300}, Case{0.1, 30, 3}, Case{0, 60, 0}, Case{0.01, 60, 1}, Case{1.2, 5, 6}})
        EXPECT_EQ(session::frameBudget(c.seconds, c.fps), c.frames) << c.seconds << " s at " << c.fps;
}

TEST(ScenesDirectory, FallsBackToTheBundledScenes) {
    // The picture tests copy their shaders out of this same folder, so they depend on it being
    // found too.
    EXPECT_TRUE(std::filesystem::exists(session::bundledScenesDirectory() / "Demo.json"));
}
