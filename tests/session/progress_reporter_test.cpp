#include "session/run/ProgressReporter.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

// A clock the test sets.
struct SetClock final : engine::Clock {
    double seconds = 0.0;
    double now() override { return seconds; }
};

struct ProgressReporterTest : ::testing::Test {
    std::ostringstream err;
    SetClock clock;
};

TEST_F(ProgressReporterTest, PlainLinesComeAtTheStartNowAndThenAndAtTheEnd) {
    session::ProgressReporter progress(err, session::ProgressMode::Lines, &clock);
    progress.show("1 of 4");
    clock.seconds = 5.0;
    progress.show("2 of 4");  // too soon after the first
    clock.seconds = 10.0;
    progress.show("3 of 4");
    clock.seconds = 10.5;
    progress.show("4 of 4", true);
    progress.finish();
    EXPECT_EQ(err.str(), "1 of 4\n3 of 4\n4 of 4\n");
    progress.show("again 1 of 2");
    EXPECT_EQ(err.str(), "1 of 4\n3 of 4\n4 of 4\nagain 1 of 2\n") << "a finished job's successor starts at once";
}

TEST_F(ProgressReporterTest, OnATerminalTheLineIsRewrittenAndANoteGoesAboveIt) {
    {
        session::ProgressReporter progress(err, session::ProgressMode::InPlace, &clock);
        progress.show("captured 10 of 100");
        clock.seconds = 0.05;
        progress.show("captured 11 of 100");  // within a tenth of a second: not drawn
        clock.seconds = 0.2;
        progress.show("captured 9");
        progress.note("[warning] a note");
        progress.show("captured 100 of 100", true);
    }
    EXPECT_EQ(err.str(),
              "\rcaptured 10 of 100"
              "\rcaptured 9        "              // the end of the longer line blanked out
              "\r          \r[warning] a note\n"  // the line cleared for the note, then drawn again below it
              "captured 9"
              "\rcaptured 100 of 100"
              "\n");  // ended as the reporter goes
}

TEST_F(ProgressReporterTest, SilentShowsNoProgressButTheNotes) {
    session::ProgressReporter progress(err, session::ProgressMode::Silent, &clock);
    progress.show("1 of 2");
    progress.note("[error] a failure");
    progress.show("2 of 2", true);
    progress.finish();
    EXPECT_EQ(err.str(), "[error] a failure\n");
}

}  // namespace
