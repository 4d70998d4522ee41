/*
 * Drives the heatmap command through runAisle on a point file in a scratch folder, then checks the
 * exit code, the messages and the pixels of the picture. The fixture holds both paths, so a test
 * writes its points first, runs the command and reads the picture back. Bad points and an
 * unreadable point file end in exit code 1, bad options in 2, and those tests also check that no
 * picture is left behind. Colours are compared as blue, green, red and alpha bytes.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "codec/ImageFile.h"
#include "engine/paint/ImagePixels.h"
#include "heatmap/HeatmapImage.h"
#include "tests/ReadImage.h"
#include "tests/ScratchFolder.h"
#include "tests/app/RunAisle.h"

namespace {

using Bgra = std::array<uint8_t, 4>;

// Members are initialised in the order written, so folder must stay above the two paths built from
// it. GoogleTest makes a new fixture for each test, so a test may point image elsewhere without
// touching the others.
struct HeatmapCommandTest : ::testing::Test {
    ScratchFolder folder{"heatmap-command"};
    std::filesystem::path points = folder.path() / "points.txt";
    std::filesystem::path image = folder.path() / "heatmap.png";

    // Binary mode keeps CR LF and byte-order marks as the test spells them. The temporary stream
    // closes at the end of the statement, so the file is complete before the command reads it, and
    // a second call replaces the first text.
    void write(const std::string& text) { std::ofstream(points, std::ios::binary) << text; }

    // The fixed arguments go in front of the test's own options. image is read at each call, so
    // changing it redirects the next run.
    Outcome run(std::vector<std::string> args) {
        args.insert(args.begin(), {"heatmap", points.string(), "--out", image.string()});
        return runAisle(std::move(args));
    }
};

// A pixel counted from the bottom left, as the heatmap counts them.
Bgra pixel(const codec::Image& image, int x, int y) {
    // Rows are stored from the top, so y is turned round: in a picture 20 high, y 19 is row 0 and
    // y 0 is row 19. Nothing checks x and y, which must lie inside the picture.
    const uint8_t* p = image.row(image.height - 1 - y) + 4 * x;
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace

TEST_F(HeatmapCommandTest, DefaultsToFullHdAndRadius40AndDropsTheEndOfTheFile) {
    const std::vector<engine::Vec3> expected = {{100, 100, 0}, {100.5f, 100, 7}};
    // The expected picture comes straight from the drawing code, with the size and radius the
    // command should default to. The comparison therefore tests the reading of the file and the
    // defaults, not the drawing itself.
    const codec::Image same = engine::render::imageFromPixels(heatmap::heatmapImage(expected, {1920, 1080}, 40));
    for (const char* start : {"", "\xEF\xBB\xBF"}) {
        SCOPED_TRACE(*start ? "with a byte-order mark" : "plain");
        write(std::string(start) + "(100, 100, 0)\n(100.5, 100, 7)\n");
        const Outcome outcome = run({});
        ASSERT_EQ(outcome.code, 0) << outcome.err;
        const codec::Image written = readImageOrFail(image);
        ASSERT_EQ(written.width, 1920);
        ASSERT_EQ(written.height, 1080);
        EXPECT_EQ(written.pixels, same.pixels) << "no sample at (0, 0) from the piece after the last line feed";
        // In blue, green, red, alpha order this is full red at alpha 128.
        EXPECT_EQ(pixel(written, 100, 100), (Bgra{0, 0, 255, 128})) << "two points saturate to red";
    }
}

// The result line shows the image's path as every message shows a value from outside: a terminal escape in
// the name is shown, not sent to the terminal.
TEST_F(HeatmapCommandTest, TheResultLineShowsThePathEscaped) {
    write("(100, 100, 0)\n");
    // The name holds a real escape byte and a real bell byte. A hex escape in a literal runs on
    // over hex digits, and here the bracket and the dot end it.
    const std::filesystem::path odd = folder.path() / "a\x1b]0;title\x07.png";
    const Outcome outcome = runAisle({"heatmap", points.string(), "--out", odd.string()});
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    // The file keeps its raw name; escaping belongs to the message alone.
    EXPECT_TRUE(std::filesystem::exists(odd));
    EXPECT_EQ(outcome.out,
              "wrote " + (folder.path() / "a\\x1B]0;title\\x07.png").string() + " (1920x1080, 1 points)\n");
}

TEST_F(HeatmapCommandTest, APointsNumbersAreReadAsLenientlyAsEver) {
    write(" ( 1e2 , 100 ,0, 9)\r\n(100.5,100,7)");  // blanks, an exponent, a fourth field, CR LF, no final LF
    const Outcome outcome = run({"--size", "200x200"});
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    // Two points means that the fourth field was dropped rather than refused, and that the last
    // line counts without its line feed.
    EXPECT_NE(outcome.out.find("2 points"), std::string::npos) << outcome.out;
}

// The mark is stripped before lines are judged, so nothing is left to be refused as a blank line.
TEST_F(HeatmapCommandTest, AFileOfNothingButAByteOrderMarkHasNoPoints) {
    write("\xEF\xBB\xBF");
    const Outcome outcome = run({"--size", "8x8"});
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("0 points"), std::string::npos) << outcome.out;
}

TEST_F(HeatmapCommandTest, ABadPointFileIsOneErrorWithItsLineAndNoImage) {
    const struct {
        const char* name;
        const char* text;
        const char* message;
    } cases[] = {
        {"letters on line 2", "(1, 2, 3)\n(a, 2, 3)\n", "line 2: \"(a, 2, 3)\": \"a\" is not a number"},
        {"out of range on line 3", "(1, 2, 3)\r\n(4, 5, 6)\n(1, 2, 1e40)", "line 3:"},
        {"two numbers without commas", "(1, 2, 3)\n123 456\n",
         "line 2: \"123 456\": not a point \"(x, y, z)\": three numbers between commas"},
        {"two fields", "(1, 2)\n", "line 1: \"(1, 2)\": not a point"},
        {"a blank line between points", "(1, 2, 3)\n\n(4, 5, 6)\n", "line 2: \"\": not a point"},
        {"a blank line at the end", "(1, 2, 3)\n\n", "line 2: \"\": not a point"},
    };
    for (const auto& c : cases) {
        write(c.text);
        const Outcome outcome = run({"--size", "64x64"});
        EXPECT_EQ(outcome.code, 1) << c.name;
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << c.name << ": " << outcome.err;
        EXPECT_NE(outcome.err.find(points.string()), std::string::npos) << c.name << ": " << outcome.err;
        // A single line feed means one error line and nothing after it, so the first bad line ends
        // the reading.
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
        EXPECT_FALSE(std::filesystem::exists(image)) << c.name;
    }
    std::filesystem::remove(points);
    EXPECT_EQ(run({}).code, 1) << "a missing point file";
    EXPECT_FALSE(std::filesystem::exists(image));
    // The file had to be removed above, as a folder cannot be made where a file of that name
    // stands. The system's own reason must then reach the message.
    std::filesystem::create_directories(points);
    const Outcome ofFolder = run({});
    EXPECT_EQ(ofFolder.code, 1) << "a folder is no point file";
    EXPECT_EQ(ofFolder.err,
              "[error] " + points.string() + ": the point file cannot be read: cannot read: Is a directory\n");
    EXPECT_FALSE(std::filesystem::exists(image));
}

TEST_F(HeatmapCommandTest, BadOptionsAreCommandLineErrors) {
    // The point file exists, so exit code 2 cannot be put down to a missing file.
    write("");
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--radius", "0"}, {"--radius", "x"}, {"--size", "0x10"}, {"--size", "10by10"}})
        EXPECT_EQ(run(args).code, 2) << args[0] << " " << args[1];
    EXPECT_FALSE(std::filesystem::exists(image));
}

TEST_F(HeatmapCommandTest, TheBackgroundIsScaledToTheSizeUnderTheHeatmap) {
    codec::Image plan(2, 2);
    // Indexed by row from the top, then column: red and green above, blue and white below.
    const Bgra colours[2][2] = {{{0, 0, 255, 255}, {0, 255, 0, 255}}, {{255, 0, 0, 255}, {255, 255, 255, 255}}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) std::copy_n(colours[y][x].begin(), 4, plan.row(y) + 4 * x);
    const std::filesystem::path background = folder.path() / "plan.png";
    ASSERT_TRUE(codec::writeImage(plan, background));
    // The point lies in the bottom right corner. With radius 1 its stamp stays clear of the other
    // three corners, the nearest being 19 pixels away, so they show plain background.
    write("(39, 0, 0)\n");
    const Outcome outcome = run({"--size", "40x20", "--radius", "1", "--background", background.string()});
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    const codec::Image written = readImageOrFail(image);
    ASSERT_EQ(written.width, 40);
    ASSERT_EQ(written.height, 20);
    EXPECT_EQ(pixel(written, 0, 19), colours[0][0]) << "top left";
    EXPECT_EQ(pixel(written, 39, 19), colours[0][1]) << "top right";
    EXPECT_EQ(pixel(written, 0, 0), colours[1][0]) << "bottom left";
    const Bgra stamped = pixel(written, 39, 0);
    EXPECT_NE(stamped, colours[1][1]) << "the heatmap lies over the white corner";
    EXPECT_EQ(stamped[3], 255) << "the picture is opaque";
    // Column 20 of 40 is the middle of the top row. Picking the nearest source pixel would give
    // pure red or pure green, so both bytes above zero show that the scaling blends.
    const Bgra between = pixel(written, 20, 19);
    EXPECT_GT(between[1], 0);
    EXPECT_GT(between[2], 0) << "a blend of red and green between them";
}

TEST_F(HeatmapCommandTest, OverABackgroundTheImageIsAsLargeAsThePictureThePointsArePixelsOf) {
    const std::filesystem::path background = folder.path() / "background.png";
    ASSERT_TRUE(codec::writeImage(codec::Image(50, 16), background));
    write("(90, 40, 0)\n");
    // The checks inside are EXPECT ones because a lambda that returns a value cannot use ASSERT,
    // which returns nothing.
    const auto drawnSize = [&](std::vector<std::string> args) {
        args.insert(args.end(), {"--radius", "2", "--background", background.string()});
        const Outcome outcome = run(args);
        EXPECT_EQ(outcome.code, 0) << outcome.err;
        const codec::Image written = readImageOrFail(image);
        return std::pair{written.width, written.height};
    };
    // This call must come first: it runs while the folder has no heatmap.png, and its own output
    // then creates one, which would set the size of a later run without --size.
    EXPECT_EQ(drawnSize({}), std::pair(50, 16)) << "the background's own size";
    EXPECT_EQ(drawnSize({"--size", "30x20"}), std::pair(30, 20)) << "the size asked for";

    // A visit's folder: its points are pixels of its heatmap.png, whatever its background.png's size.
    ASSERT_TRUE(codec::writeImage(codec::Image(128, 72), folder.path() / "heatmap.png"));
    // The output moves to another name so that the run does not write over the 128x72 picture it
    // takes its size from. The point (90, 40) fits that picture but lies outside the 50x16
    // background.
    image = folder.path() / "again.png";
    EXPECT_EQ(drawnSize({}), std::pair(128, 72));
    EXPECT_NE(pixel(readImageOrFail(image), 90, 40)[3], 0) << "the point is drawn where it lies in that picture";
}

TEST_F(HeatmapCommandTest, TheLegendShowsTheRampAtTheBottomLeft) {
    // Without points, whatever colour appears comes from the legend.
    write("");
    ASSERT_EQ(run({"--size", "600x200", "--legend"}).code, 0);
    const codec::Image written = readImageOrFail(image);
    EXPECT_EQ(pixel(written, 10, 12), (Bgra{255, 0, 0, 255})) << "level 1 is plain blue";
    // Each level is two pixels wide from x 10 on, so level n starts at 10 + (n - 1) * 2: level 150
    // at 308 and level 255 at 518, inside the width of 600.
    EXPECT_EQ(pixel(written, 10 + 254 * 2, 12), (Bgra{0, 0, 255, 255})) << "level 255 is red";
    EXPECT_EQ(pixel(written, 10 + 149 * 2, 12), (Bgra{245, 255, 0, 255})) << "level 150 starts the blue band";
    EXPECT_EQ(pixel(written, 300, 150), (Bgra{255, 255, 255, 0})) << "above the legend the picture is untouched";

    ASSERT_EQ(run({"--size", "20x10", "--legend"}).code, 0) << "a legend larger than the picture is cut off";
}
