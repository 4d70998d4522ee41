// records/CsvRecord.h: each field format writes what it reads back, and refuses what it did not write.

#include "records/CsvRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/ScratchFolder.h"

namespace {

// One member for each column of kRecord; an empty field is read into the two optional ones as no
// value.
struct Row {
    std::int64_t count = 0;
    std::int64_t cents = 0;
    double seconds = 0.0;
    std::optional<double> angle{};
    std::optional<int> maybe{};
};

// Each column ties a field format to a member and a header name. The order here is the order of
// the header and of the written fields, and the cases below pick columns by index, so moving a
// column means renumbering them.
constexpr auto kRecord = records::csvRecord("rows.csv",                                                //
                                            records::column<records::Count, &Row::count>("count"),     //
                                            records::column<records::Money, &Row::cents>("price"),     //
                                            records::column<records::Seconds, &Row::seconds>("time"),  //
                                            records::column<records::Optional<records::Decimal<2>>, &Row::angle>("yaw"),
                                            records::column<records::Optional<records::Count>, &Row::maybe>("n"));

TEST(CsvRecord, TheHeaderAndTheFieldsFollowTheDeclaration) {
    EXPECT_EQ(records::header(kRecord), (std::vector<std::string>{"count", "price", "time", "yaw", "n"}));
    // Minus five cents keeps its sign though the whole part is zero, a third is rounded to three
    // places, and no angle becomes an empty field.
    EXPECT_EQ(records::fields(kRecord, {-3, -5, 1.0 / 3.0, std::nullopt, 7}),
              (std::vector<std::string>{"-3", "-0.05", "0.333", "", "7"}));
}

TEST(CsvRecord, EachColumnReadsItsOwnFieldsAndRefusesOthers) {
    const struct {
        const char* name;
        // Index into kRecord.columns: 0 count, 1 price, 2 time, 3 yaw, 4 n.
        size_t column;
        const char* field;
        bool read;
    } cases[] = {
        {"a count", 0, "12", true},
        {"a count with a point", 0, "1.0", false},
        {"an empty count", 0, "", false},
        {"money", 1, "10.44", true},
        {"negative money", 1, "-0.05", true},
        {"money with one place", 1, "10.4", false},
        {"money with a comma", 1, "10,44", false},
        {"seconds", 2, "2.500", true},
        {"seconds not a number", 2, "nan", false},
        {"no angle", 3, "", true},
        {"an angle", 3, "-12.25", true},
        {"an angle of letters", 3, "up", false},
        {"no optional count", 4, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh row for each case, so a value left by an earlier one cannot be what is written
        // back.
        Row row;
        EXPECT_EQ(kRecord.columns[c.column].read(c.field, row), c.read);
        if (c.read) {
            // Accepted text must come back to the character: "2.500" keeps its zeros.
            EXPECT_EQ(kRecord.columns[c.column].write(row), c.field) << "written as read";
        }
    }
}

struct Noted {
    std::string name;
    std::optional<std::string> note{};
};

constexpr auto kNoted = records::csvRecord("noted.csv", records::column<records::Text, &Noted::name>("name"),
                                           records::addedColumn<records::Present<records::Text>, &Noted::note>("note"));

// A column added after files were written reads as none from those files, and as a value, an empty one too,
// from files that have it; any other column missing is the file's fault.
TEST(CsvRecord, AFileWithoutAnAddedColumnReadsItsRowsWithoutIt) {
    ScratchFolder scratch("csv-record-added");
    const auto read = [&](const std::string& text) {
        // The stream is a temporary, closed at the end of this statement, so the text is in the
        // file before readRecord opens it. Truncating drops what the previous call wrote.
        std::ofstream(scratch.path() / kNoted.file, std::ios::trunc) << text;
        return records::readRecord(scratch.path(), kNoted);
    };
    const auto older = read("name\na\n");
    ASSERT_TRUE(older) << older.error().message();
    ASSERT_EQ(older.value().size(), 1u);
    EXPECT_EQ(older.value()[0].name, "a");
    EXPECT_EQ(older.value()[0].note, std::nullopt);

    // The columns stand in the opposite order to the declaration, so they have to be matched by
    // header name.
    const auto newer = read("note,name\n,b\nx,c\n");
    ASSERT_TRUE(newer) << newer.error().message();
    ASSERT_EQ(newer.value().size(), 2u);
    EXPECT_EQ(newer.value()[0].note, std::optional<std::string>(""));
    EXPECT_EQ(newer.value()[1].note, std::optional<std::string>("x"));
    EXPECT_EQ(records::fields(kNoted, newer.value()[0]), (std::vector<std::string>{"b", ""}));

    // This file lacks name, which was declared with column and not addedColumn, so the whole read
    // fails.
    const auto broken = read("note\nx\n");
    ASSERT_FALSE(broken);
    EXPECT_EQ(broken.error().message(), (scratch.path() / kNoted.file).string() + ": no column \"name\"");
}

}  // namespace
