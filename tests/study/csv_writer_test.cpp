// records/CsvFields.h and study/CsvWriter.h: fields as RFC 4180 has them, read back by Python's csv
// module, flushed once a second, and a write that fails reported once.

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <locale>
#include <string>
#include <vector>

#include "records/CsvFields.h"
#include "study/CsvWriter.h"
#include "tests/FileText.h"
#include "tests/ScratchFolder.h"
#include "tests/study/CsvTable.h"
#include "tests/study/FileSizeLimit.h"

namespace {

namespace fs = std::filesystem;

// Checks the way from values to a table on disk: first the functions that turn text and numbers
// into fields, then the writer that joins fields into rows. Rows wait in the writer until flush or
// flushDue sends them on, so what a test finds in the file depends on which of these came before.
// The locale and full-disk tests change state of the whole process and put it back at their end.
TEST(CsvFields, QuoteOnlyWhatNeedsIt) {
    const struct {
        const char* name;
        const char* text;
        const char* field;
    } cases[] = {
        {"plain", "Whole Milk", "Whole Milk"},
        {"empty", "", ""},
        {"comma", "5 items, 10.85", "\"5 items, 10.85\""},
        {"quote", "the \"best\" oats", "\"the \"\"best\"\" oats\""},
        {"line break", "two\nlines", "\"two\nlines\""},
        {"carriage return", "a\rb", "\"a\rb\""},
        {"utf-8 kept",
         "1\xE2\x81\x84"
         "2 L",
         "1\xE2\x81\x84"
         "2 L"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(records::csvField(c.text), c.field);
    }
}

TEST(CsvFields, NumbersKeepTheirPointAndSignWhateverTheLocale) {
    const std::locale saved;
    // A missing locale gives null and changes nothing, so the skip comes before std::locale, whose
    // constructor would throw. German usage would write 3.75 as 3,75.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is missing: run scripts/setup";
    std::locale::global(std::locale("de_DE.UTF-8"));
    EXPECT_EQ(records::decimal(3.75, 2), "3.75");
    EXPECT_EQ(records::seconds(1.0 / 3.0), "0.333");
    EXPECT_EQ(records::decimal(-0.0004, 3), "0.000") << "no negative zero";
    EXPECT_EQ(records::decimal(-0.0006, 3), "-0.001");
    EXPECT_EQ(records::cents(1044), "10.44");
    // In whole numbers -5 / 100 is 0 and has lost its sign, so the minus must come from the amount
    // itself.
    EXPECT_EQ(records::cents(-5), "-0.05");
    EXPECT_EQ(records::cents(0), "0.00");
    // Reached even when a check above fails, as EXPECT carries on. Left in place, the German
    // locale would reach later tests in the process.
    std::locale::global(saved);
    std::setlocale(LC_ALL, "C");
}

TEST(CsvWriter, RowsReadBackWithAnIndependentReader) {
    ScratchFolder scratch("csv-writer");
    const fs::path file = scratch.path() / "table.csv";
    {
        auto writer = study::CsvWriter::open(file, {"name", "note"});
        ASSERT_TRUE(writer) << writer.error().message();
        ASSERT_TRUE(writer.value().row({"Fruit, Nut & \"Oat\" Muesli", "two\nlines"}));
        ASSERT_TRUE(writer.value().row({"", "plain"}));
        // Python reads the file from another process, so the rows must have left the writer's
        // memory by then.
        ASSERT_TRUE(writer.value().flush());
    }
    EXPECT_EQ(readCsv(file), (CsvRows{{"name", "note"}, {"Fruit, Nut & \"Oat\" Muesli", "two\nlines"}, {"", "plain"}}));
}

TEST(CsvWriter, RowsReachTheFileOnceASecondAndAFileIsNeverTruncated) {
    ScratchFolder scratch("csv-flush");
    const fs::path file = scratch.path() / "table.csv";
    std::string before = "kept\n";
    { std::ofstream(file) << before; }
    auto writer = study::CsvWriter::open(file, {"t"});
    ASSERT_TRUE(writer);
    EXPECT_EQ(fileText(file), before + "t\n") << "the header is on disk at once";
    // Thirty frames a second: at frame 29 the time is 0.967 s and the rows still wait, at frame 30
    // it is 1.0 s and all thirty go out.
    for (int frame = 1; frame <= 30; ++frame) {
        ASSERT_TRUE(writer.value().row({std::to_string(frame)}));
        ASSERT_TRUE(writer.value().flushDue(frame / 30.0));
        if (frame == 29) {
            EXPECT_EQ(fileText(file), before + "t\n") << "not yet a second";
        }
    }
    // Rows 1 to 9 take two bytes with their line break and rows 10 to 30 take three: 18 + 63 = 81
    // after the 7 bytes already there.
    EXPECT_EQ(fileText(file).size(), (before + "t\n").size() + 9 * 2 + 21 * 3);
}

TEST(CsvWriter, AWriteThatFailsIsReportedOnceAndKeepsWhatWasWritten) {
    ScratchFolder scratch("csv-full");
    const fs::path file = scratch.path() / "table.csv";
    auto writer = study::CsvWriter::open(file, {"t"});
    ASSERT_TRUE(writer);
    ASSERT_TRUE(writer.value().row({"1"}));
    ASSERT_TRUE(writer.value().flush());
    // The cap is the file's present 4 bytes, so one byte more fails. Declared after the writer, it
    // is lifted before the writer is destroyed.
    const FileSizeLimit full(fs::file_size(file));  // the disk is full from here
    ASSERT_TRUE(writer.value().row({"2"}));
    // Row 2 was accepted into memory, so the failure shows only at the flush.
    const codec::Status failed = writer.value().flush();
    ASSERT_FALSE(failed);
    EXPECT_NE(failed.error().message().find(file.string()), std::string::npos) << failed.error().message();
    EXPECT_TRUE(writer.value().failed());
    EXPECT_TRUE(writer.value().row({"3"})) << "reported once";
    EXPECT_TRUE(writer.value().flush());
    EXPECT_EQ(fileText(file), "t\n1\n");
}

}  // namespace
