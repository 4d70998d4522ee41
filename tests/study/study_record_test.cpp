// study/StudyRecord.h in a world stepped by hand: a disk that fills mid-way is one error on the log.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Log.h"
#include "engine/World.h"
#include "study/StudyRecord.h"
#include "tests/FileText.h"
#include "tests/ScratchFolder.h"
#include "tests/study/CsvTable.h"
#include "tests/study/FileSizeLimit.h"

namespace {

namespace fs = std::filesystem;

TEST(StudyRecord, ADiskThatFillsMidWayIsOneErrorAndKeepsWhatWasWritten) {
    ScratchFolder scratch("study-full");
    engine::World world({.consoleLog = false});
    engine::LogCapture log(world.log());
    auto files = study::StudyFiles::open(scratch.path());
    ASSERT_TRUE(files) << files.error().message();
    study::StudyRecord record(world, std::move(files).value());
    // 45 frames make 1.5 s, enough for one periodic flush; the samples after it are still in
    // memory when the size on disk is taken.
    for (int frame = 0; frame < 45; ++frame) {
        world.step(1.0 / 30.0);
        record.frameEnded();
    }
    const auto kept = fs::file_size(scratch.path() / "samples.csv");
    {
        // The cap applies to each file on its own, at the size samples.csv already has, so its
        // next flush cannot add a byte. The 90 frames span 3 s, long enough for several flushes to
        // fall due, yet one error may be logged.
        const FileSizeLimit full(kept);
        for (int frame = 0; frame < 90; ++frame) {
            world.step(1.0 / 30.0);
            record.frameEnded();
        }
    }
    EXPECT_EQ(log.texts(engine::LogLevel::Error).size(), 1u) << "samples.csv fails once; events.csv never grew";
    // The cap is gone by now, so the "end" event reaches events.csv, while samples.csv must stay
    // at its old size because its writer has already failed.
    record.finish("end");
    EXPECT_EQ(fs::file_size(scratch.path() / "samples.csv"), kept);
    // The first flush comes at frame 31: thirty 1/30 s frame times sum to a hair under a second.
    EXPECT_EQ(readCsv(scratch.path() / "samples.csv").size(), 1u + 32u) << "the header and samples 0 to 31";
    EXPECT_EQ(column(readCsv(scratch.path() / "events.csv"), "event"),
              (std::vector<std::string>{"scene_entered", "end"}));
}

// Every case includes a sample at time 0, hence 30 + 1 rows at 30 Hz and 60 + 1 when each frame is
// sampled. At 100 Hz the 0.01 s period is shorter than a frame, and the missed samples are not
// made up.
TEST(StudyRecord, SamplesComeAtTheirRateOrEveryFrame) {
    const struct {
        const char* name;
        double rate;
        size_t rows;  // after the header, for 60 frames of 1/60 s
    } cases[] = {
        {"30 Hz: every other frame, from time 0", 30.0, 31},
        {"every frame", 0.0, 61},
        {"a rate above the frame rate: once a frame", 100.0, 61},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch("study-rate");
        engine::World world({.consoleLog = false});
        auto files = study::StudyFiles::open(scratch.path());
        ASSERT_TRUE(files);
        study::StudyRecord record(world, std::move(files).value(), {.sampleRate = c.rate});
        for (int frame = 0; frame < 60; ++frame) {
            world.step(1.0 / 60.0);
            record.frameEnded();
        }
        // The record is still alive when the file is read, so finish itself has to put the
        // remaining rows on disk.
        record.finish("end");
        EXPECT_EQ(readCsv(scratch.path() / "samples.csv").size(), 1 + c.rows);
    }
}

}  // namespace
