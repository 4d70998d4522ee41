// An eye tracker's file (records/EyeGazeCsv.h): what is taken, and every refusal naming the file and the row.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "records/EyeGazeCsv.h"
#include "tests/ScratchFolder.h"

namespace {

class EyeGazeCsv : public ::testing::Test {
protected:
    // Puts the text into the scratch folder and returns the file's path. Each call replaces the
    // last file, and the temporary stream closes it before the return, so a reader can open it at
    // once.
    std::filesystem::path write(const std::string& text) {
        std::filesystem::path file = scratch.path() / "eyes.csv";
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    ScratchFolder scratch{"eye-gaze-csv"};
};

TEST_F(EyeGazeCsv, TakesTheSamplesInAnyColumnOrderWithTheirDirectionsMadeUnit) {
    // The header shuffles the columns and adds one, pupil_mm, that must not make the read fail.
    // The first direction is 1.004 long and comes out as 1; the last is already unit, 0.64 + 0.36
    // = 1, so its -0.6 stays. The two samples marked 0 are kept although their directions are
    // empty or zero.
    const auto file = write(
        "valid,time_s,dir_z,dir_y,dir_x,pupil_mm\n"
        "1,0.000,1.004,0,0,3.1\n"
        "0,0.011,,,,\n"
        "0,0.022,0,0,0,\n"
        "1,0.033,0.8,0,-0.6,3.2\n");
    const auto read = records::readEyeGaze(file);
    ASSERT_TRUE(read) << read.error().message();
    const auto& rows = read.value();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_DOUBLE_EQ(*rows[0].dirZ, 1.0);
    EXPECT_EQ(rows[1].valid, 0);
    EXPECT_FALSE(rows[1].dirX);
    EXPECT_DOUBLE_EQ(rows[3].time, 0.033);
    EXPECT_DOUBLE_EQ(*rows[3].dirX, -0.6);
}

TEST_F(EyeGazeCsv, RefusesABadFileNamingTheRow) {
    // The header counts as row 1, so a bad sample right after it is row 2, and one after a good
    // sample is row 3.
    const std::string header = "time_s,dir_x,dir_y,dir_z,valid\n";
    const std::string good = "0.0,0,0,1,1\n";
    const struct {
        const char* name;
        std::string text;
        std::string says;
    } cases[] = {
        {"a missing column", "time_s,dir_x,dir_y,valid\n0,0,0,1\n", "no column \"dir_z\""},
        {"no samples", header, "no samples"},
        {"times out of order", header + good + "0.2,0,0,1,1\n0.1,0,0,1,1\n", "row 4: time_s 0.1 is not after"},
        {"a time twice", header + good + "0.0,0,0,1,1\n", "row 3: time_s 0 is not after"},
        {"NaN", header + good + "0.1,nan,0,1,1\n", "row 3: \"nan\" is not a value of column \"dir_x\""},
        {"a time that is no number", header + "soon,0,0,1,1\n", "row 2: \"soon\" is not a value of column \"time_s\""},
        {"a zero direction", header + good + "0.1,0,0,0,1\n", "row 3: the direction (0, 0, 0) is 0 long"},
        {"a direction too long", header + good + "0.1,0,0,1.05,1\n", "row 3: the direction"},
        {"a direction behind the head", header + "0.0,0,0,-1,1\n", "row 2: the direction (0, 0, -1) does not point"},
        {"a valid sample without its direction", header + "0.0,,0,1,1\n", "row 2: a valid sample without"},
        {"validity neither 0 nor 1", header + "0.0,0,0,1,2\n", "row 2: valid is 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = write(c.text);
        const auto read = records::readEyeGaze(file);
        ASSERT_FALSE(read);
        const std::string message = read.error().message();
        // The message must start with the file's path: rfind from position 0 can match only there.
        // After that it need only contain the case's text, so a case may leave out the end of the
        // message.
        EXPECT_EQ(message.rfind(file.string() + ": ", 0), 0u) << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
}

}  // namespace
