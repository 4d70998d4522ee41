/*
 * Pins the text format of point files from both directions: how numbers and records are written,
 * how they are read back, and what is refused. Writing goes from formatPointNumber through
 * StringWithVector3Array to a file; reading splits the text at line feeds and passes the pieces
 * through the rules of Vector3WithString. The two are not exact inverses: values are kept to one
 * decimal, and the piece after the last line feed reads as an extra zero point. Bad input surfaces
 * as PointFileError, which carries the line counted from 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <locale>
#include <sstream>

#include <fmt/format.h>

#include "engine/Scene.h"
#include "engine/World.h"
#include "heatmap/PointNumber.h"
#include "heatmap/StringUtility.h"
#include "tests/FileText.h"
#include "tests/ScratchFolder.h"

using engine::Vec3;
using heatmap::PointFileError;
using heatmap::StringUtility;

namespace {

// Rounding happens twice, first to seven significant digits and then to one decimal, halves going
// away from zero. The float nearest 0.95 is slightly below it, so rounding once would give 0.9;
// the seven digits make it 0.9500000 first, and that goes up to 1.0. A result of zero loses its
// sign.
constexpr struct {
    const char* name;
    float value;
    const char* written;
} kNumbers[] = {
    {"small positive rounds to zero", 0.04f, "0.0"},
    {"small negative rounds to zero without a sign", -0.04f, "0.0"},
    {"negative zero", -0.0f, "0.0"},
    {"negative rounds away from zero", -0.06f, "-0.1"},
    {"half rounds away from zero", 0.25f, "0.3"},
    {"negative half rounds away from zero", -0.25f, "-0.3"},
    {"whole number", 100.0f, "100.0"},
    {"seven significant digits first", 1234567.8f, "1234568.0"},
    {"an exact half at the seventh digit", 123456.25f, "123456.3"},
    {"float just below a half carries through the seven digits", 0.95f, "1.0"},
    {"carry into a new digit", 9.95f, "10.0"},
    {"large values get no exponent", 1e10f, "10000000000.0"},
    {"largest float", std::numeric_limits<float>::max(), "340282300000000000000000000000000000000.0"},
    {"tiny values", 1e-30f, "0.0"},
    {"not a number", std::numeric_limits<float>::quiet_NaN(), "NaN"},
    {"negative infinity", -std::numeric_limits<float>::infinity(), "-Infinity"},
};

// Parentheses and blanks around numbers carry no meaning; only the commas split the fields. Fewer
// than three fields give the zero point without an error, and fields after the third are not
// parsed, so an "x" there does no harm.
constexpr struct {
    const char* name;
    const char* record;
    Vec3 point;
} kRecords[] = {
    {"written record", "(1.5, 2.5, 3.5)", {1.5f, 2.5f, 3.5f}},
    {"with its line feed", "(1.5, 2.5, 3.5)\n", {1.5f, 2.5f, 3.5f}},
    {"carriage return before the line feed", "(1, 2, 3)\r", {1, 2, 3}},
    {"blanks around every number and parenthesis", "  ( 1 ,\t2 , 3 )  ", {1, 2, 3}},
    {"parentheses anywhere are dropped", ")1(,2,(3", {1, 2, 3}},
    {"exponents and signs", "(1e3, -2E-1, +4)", {1000.0f, -0.2f, 4.0f}},
    {"too small for a float reads as zero", "(1e-50, 2, 3)", {0, 2, 3}},
    {"two fields", "(1, 2)", {0, 0, 0}},
    {"four fields", "(1,2,3,4)", {1, 2, 3}},
    {"a bad fourth field is ignored", "(1,2,3,x)", {1, 2, 3}},
    {"empty text", "", {0, 0, 0}},
};

// NaN and -Infinity are spelled here just as formatPointNumber writes them, so its output for such
// values cannot be read back. 1e39 fails because it exceeds the largest float, whereas the tiny
// 1e-50 above reads as zero.
constexpr struct {
    const char* name;
    const char* record;
} kBadRecords[] = {
    {"letters", "(a, 2, 3)"},
    {"empty field", "(1, , 3)"},
    {"beyond the float range", "(1, 2, 1e39)"},
    {"infinity", "(inf, 2, 3)"},
    {"negative infinity as written", "(1, -Infinity, 3)"},
    {"not a number", "(1, 2, nan)"},
    {"not a number as written", "(NaN, 2, 3)"},
    {"trailing letters", "(1, 2, 3x)"},
    {"two numbers in one field", "(1 2, 3, 4)"},
    {"two signs", "(+-1, 2, 3)"},
    {"hexadecimal", "(0x10, 2, 3)"},
    {"decimal comma", "(1;5, 2, 3)"},
};

// A region whose numbers use a decimal comma and a thousands dot.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The byte value 3, not the digit, means groups of three digits.
    std::string do_grouping() const override { return "\3"; }
};

}  // namespace

TEST(PointNumber, WritesOneDecimalAfterSevenSignificantDigits) {
    for (const auto& c : kNumbers) EXPECT_EQ(heatmap::formatPointNumber(c.value), c.written) << c.name;
}

TEST(PointFile, ARecordIsThreeNumbersInParenthesesAndALineFeed) {
    const Vec3 points[] = {{0.04f, -0.06f, 100.0f}, {-1234567.8f, 0.25f, -0.0f}};
    // -1234567.8 already loses its decimal in the seven-digit step, hence -1234568.0.
    EXPECT_EQ(StringUtility::StringWithVector3Array(points), "(0.0, -0.1, 100.0)\n(-1234568.0, 0.3, 0.0)\n");
    EXPECT_EQ(StringUtility::StringWithVector3Array({}), "");
}

TEST(PointFile, ReadsRecords) {
    for (const auto& c : kRecords) {
        const Vec3 read = StringUtility::Vector3WithString(c.record);
        EXPECT_EQ(read, c.point) << c.name;
    }
}

TEST(PointFile, AFieldThatIsNotAFloatFailsTheRead) {
    for (const auto& c : kBadRecords)
        EXPECT_THROW(StringUtility::Vector3WithString(c.record), PointFileError) << c.name;
}

TEST(PointFile, ReadingKeepsThePieceAfterTheLastLineFeed) {
    // Empty text is still one piece without fields, so it yields one zero point rather than an
    // empty list.
    EXPECT_EQ(StringUtility::Vector3ArrayWithFile(""), std::vector<Vec3>{Vec3(0.0f)});
    EXPECT_EQ(StringUtility::Vector3ArrayWithFile("(1.5, 2.5, 3.5)\n"),
              (std::vector<Vec3>{{1.5f, 2.5f, 3.5f}, {0, 0, 0}}));
    // The last written point is itself zero, and it comes back followed by the extra one: a reader
    // cannot tell the two apart.
    const std::vector<Vec3> written = {{1.25f, -2.0f, 3.0f}, {10.0f, 20.0f, 30.04f}, {0, 0, 0}};
    EXPECT_EQ(StringUtility::Vector3ArrayWithFile(StringUtility::StringWithVector3Array(written)),
              (std::vector<Vec3>{{1.3f, -2.0f, 3.0f}, {10.0f, 20.0f, 30.0f}, {0, 0, 0}, {0, 0, 0}}))
        << "N points read back as N + 1, at a resolution of 0.1";
}

TEST(PointFile, AByteOrderMarkBeforeTheFirstRecordIsSkipped) {
    EXPECT_EQ(StringUtility::Vector3ArrayWithFile("\xEF\xBB\xBF(100.0, 2.5, 3)\n"),
              (std::vector<Vec3>{{100.0f, 2.5f, 3.0f}, {0, 0, 0}}));
    // With the mark skipped the rest is empty text, which gives the single zero point again.
    EXPECT_EQ(StringUtility::Vector3ArrayWithFile("\xEF\xBB\xBF"), std::vector<Vec3>{Vec3(0.0f)});
    try {
        // In the second record the same three bytes belong to the first field, which then is no
        // number.
        StringUtility::Vector3ArrayWithFile("(1, 2, 3)\n\xEF\xBB\xBF(4, 5, 6)\n");
        FAIL() << "only the file's first bytes can be a mark";
    } catch (const PointFileError& e) {
        EXPECT_EQ(e.line, 2);
    }
}

TEST(PointFile, ABadRecordNamesItsLine) {
    try {
        StringUtility::Vector3ArrayWithFile("(1, 2, 3)\n(4, 5, 6)\r\n(a, 2, 3)\n");
        // FAIL returns from the test instead of throwing, so the handler below does not swallow
        // it.
        FAIL() << "the third line is not a point";
    } catch (const PointFileError& e) {
        EXPECT_EQ(e.line, 3);
        EXPECT_EQ(std::string(e.what()), "line 3: \"(a, 2, 3)\": \"a\" is not a number");
    }
}

TEST(PointFile, NulBytesAreNoTextAndNameTheirLine) {
    using namespace std::string_literals;
    try {
        // The s suffix builds a std::string with its full length; a plain literal would end at the
        // first NUL and the bad line would never reach the reader.
        StringUtility::Vector3ArrayWithFile("(1, 2, 3)\n\0\0\0\0\n"s);
        FAIL() << "NUL garbage read as a point";
    } catch (const PointFileError& e) {
        EXPECT_EQ(e.line, 2);
        // The message shows each of the four NUL bytes as an escape, so the offending text stays
        // printable.
        EXPECT_EQ(std::string(e.what()), "line 2: \"\\x00\\x00\\x00\\x00\": a NUL byte; not a point file");
    }
}

TEST(PointFile, AHugeBadFieldGivesAShortEscapedMessage) {
    try {
        // The field starts with an escape character and runs to over 100000 characters, so the
        // message must both escape and shorten what it quotes.
        StringUtility::Vector3ArrayWithFile("(\x1b[31m" + std::string(100000, '9') + "x, 2, 3)");
        FAIL() << "a bad field read as a point";
    } catch (const PointFileError& e) {
        const std::string message = e.what();
        EXPECT_LT(message.size(), 300u) << message.substr(0, 300);
        EXPECT_EQ(message.find('\x1b'), std::string::npos) << "no terminal code reaches the message";
    }
}

TEST(PointFile, ARegionWithADecimalCommaChangesNothing) {
    // The new locale takes ownership of the facet, so nothing here deletes it.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    // A stream takes the global locale when it is constructed, so the probe must be made after the
    // switch.
    std::ostringstream probe;
    probe << 1234.5;
    const Vec3 points[] = {{1234.5f, -0.25f, 7.0f}};
    const std::string text = StringUtility::StringWithVector3Array(points);
    const Vec3 read = StringUtility::Vector3WithString("(1234.5, -0.25, 7)");
    // Restored before the first check, because a failing ASSERT leaves the test at once and would
    // pass the region on to later tests.
    std::locale::global(previous);
    ASSERT_EQ(probe.str(), "1.234,5") << "the region is in force";
    // The thousands dot must not appear either: a grouped 1.234,5 would split into two fields when
    // read.
    EXPECT_EQ(text, "(1234.5, -0.3, 7.0)\n");
    EXPECT_EQ(read, Vec3(1234.5f, -0.25f, 7.0f));
}

TEST(PointFile, FilesAreWrittenWholeAndExactly) {
    ScratchFolder scratch("point-file");
    const std::filesystem::path path = scratch.path() / "points.txt";
    const Vec3 points[] = {{1, 2, 3}, {-0.06f, 0.04f, 0.25f}};
    StringUtility::Vector3ArrayToTextAsset(points, path);
    EXPECT_EQ(fileText(path), "(1.0, 2.0, 3.0)\n(-0.1, 0.0, 0.3)\n");
    // The file holds two records at this point, so a size of zero proves that the old content was
    // dropped.
    StringUtility::Vector3ArrayToTextAsset({}, path);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(std::filesystem::file_size(path), 0u) << "an empty list replaces the file with zero bytes";

    engine::World world({.consoleLog = false});
    engine::SceneObject& a = world.scene().createObject("A");
    engine::SceneObject& gone = world.scene().createObject("Gone");
    a.transform().setPosition({4, 5, 6});
    // Both handles are taken while the objects live. Destroying one empties its Ref but leaves it
    // in the array, and the writer skips it without leaving a blank line.
    const engine::Ref<engine::SceneObject> objects[] = {&a, &gone};
    world.scene().destroyImmediate(gone);
    StringUtility::SceneObjectArrayToTextAsset(objects, path);
    EXPECT_EQ(fileText(path), "(4.0, 5.0, 6.0)\n") << "a destroyed object has no position to write";
}

TEST(PointFile, WritingMakesTheMissingFoldersOfThePath) {
    ScratchFolder scratch("point-file-folders");
    // Neither "Assets" nor "visit" exists yet, so more than one level has to be made.
    const std::filesystem::path path = scratch.path() / "Assets" / "visit" / "points.txt";
    const Vec3 points[] = {{1, 2, 3}};
    StringUtility::Vector3ArrayToTextAsset(points, path);
    EXPECT_EQ(fileText(path), "(1.0, 2.0, 3.0)\n");
}

TEST(PointFile, AFailedWriteNamesThePath) {
    ScratchFolder scratch("point-file-fail");
    const std::filesystem::path file = scratch.path() / "taken";
    std::ofstream(file) << "a file where a folder should be";
    // In the first path the file stands where the direct parent should be; in the second it stands
    // one level higher, so the folder "more" cannot be made.
    for (const std::filesystem::path& path : {file / "points.txt", file / "more" / "points.txt"}) {
        try {
            // Even an empty list has to open the file, so it cannot pass by having nothing to
            // write.
            StringUtility::Vector3ArrayToTextAsset({}, path);
            FAIL() << "a folder of the path is a file: " << path;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
        }
    }
}

// What is written reads back, to the tenth; a point no reader takes back is refused with one line
// naming its record, and leaves an earlier file as it was.
TEST(PointFile, WhatIsWrittenReadsBackAndAPointThatIsNotFiniteIsRefused) {
    constexpr float kMax = std::numeric_limits<float>::max();
    const Vec3 finite[] = {{kMax, -kMax, 0.0f}, {-0.04f, 1234567.8f, 1e-30f}};
    const std::vector<Vec3> read = StringUtility::Vector3ArrayWithFile(StringUtility::StringWithVector3Array(finite));
    // Two records and the extra zero point. ASSERT stops here on a shorter list, before the
    // indexing below.
    ASSERT_EQ(read.size(), 3u);
    // The seven digits cut the largest float to 3.402823e38, just below it. Rounding up to
    // 3.402824e38 would exceed the float range and the reader would refuse it.
    EXPECT_EQ(read[0], Vec3(3.402823e38f, -3.402823e38f, 0.0f));
    EXPECT_EQ(read[1], Vec3(0.0f, 1234568.0f, 0.0f));

    ScratchFolder scratch("point-file-not-finite");
    const std::filesystem::path path = scratch.path() / "points.txt";
    const Vec3 earlier[] = {{1, 2, 3}};
    StringUtility::Vector3ArrayToTextAsset(earlier, path);
    const struct {
        const char* name;
        float value;
        const char* record;
    } cases[] = {
        {"not a number", std::numeric_limits<float>::quiet_NaN(), "(1.0, NaN, 3.0)"},
        {"infinity", std::numeric_limits<float>::infinity(), "(1.0, Infinity, 3.0)"},
        {"negative infinity", -std::numeric_limits<float>::infinity(), "(1.0, -Infinity, 3.0)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec3 points[] = {{1, 2, 3}, {1, c.value, 3}};
        try {
            StringUtility::Vector3ArrayToTextAsset(points, path);
            FAIL() << "written";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()),
                      fmt::format("{}: line 2: {}: a point file holds finite numbers only", path.string(), c.record));
        }
        EXPECT_EQ(fileText(path), "(1.0, 2.0, 3.0)\n");
    }
}
