/*
 * Parses small CSV texts with CsvTable::parse and checks the cells, the column lookup and the
 * exact error messages. The name passed beside the text is what each message starts with.
 */
#include "records/CsvTable.h"

#include <gtest/gtest.h>

namespace {

using records::CsvTable;

TEST(CsvTable, ReadsTheFieldsTheStudyWriterQuotes) {
    // The header ends in a line feed, the first row in a carriage return and line feed, the last
    // in nothing. A comma or line break inside quotes belongs to the field, so this is two rows.
    const auto table = CsvTable::parse("a,b,c\n\"x, y\",\"say \"\"hi\"\"\",\"two\nlines\"\r\n,,last", "t.csv");
    ASSERT_TRUE(table) << table.error().message();
    ASSERT_EQ(table.value().rows(), 2u);
    EXPECT_EQ(table.value().at(0, 0), "x, y");
    EXPECT_EQ(table.value().at(0, 1), "say \"hi\"");
    EXPECT_EQ(table.value().at(0, 2), "two\nlines");
    EXPECT_EQ(table.value().at(1, 0), "");
    EXPECT_EQ(table.value().at(1, 2), "last");
    EXPECT_EQ(table.value().column("c"), 2u);
    EXPECT_FALSE(table.value().column("d"));
}

TEST(CsvTable, RefusesWhatIsNoTable) {
    const struct {
        const char* name;
        const char* text;
        const char* reason;
    } cases[] = {
        {"empty", "", "t.csv: no header row"},
        {"open quote", "a,b\n\"x,y\n", "t.csv: line 2: a quoted field is not closed"},
        {"short row", "a,b\n1\n", "t.csv: line 2 has 1 fields, the header 2"},
        {"long row", "a,b\n1,2\n1,2,3\n", "t.csv: line 3 has 3 fields, the header 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto table = CsvTable::parse(c.text, "t.csv");
        ASSERT_FALSE(table);
        EXPECT_EQ(table.error().message(), c.reason);
    }
}

}  // namespace
