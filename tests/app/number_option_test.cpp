/*
 * Checks how numeric options are read, from the inside out: parseNumber on bare text,
 * addNumberOption on a small CLI11 parser, and then the whole program through runAisle. The first
 * test settles which texts are numbers of which type, the second adds ranges and default values,
 * and the third confirms that the commands refuse bad values with the same exit code and form of
 * message. A new numeric option belongs in the table of the last test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/NumberOption.h"
#include "tests/app/RunAisle.h"

namespace {

TEST(NumberOption, OnlyAWholeFiniteDecimalNumberIsRead) {
    struct Case {
        const char* name;
        const char* text;
        // In all three expectations nullopt means that the text is refused for that type.
        std::optional<int> asInt;
        std::optional<unsigned> asUnsigned;
        std::optional<double> asDouble;
    };
    // The type decides as much as the text. 2e3 is whole in value but is refused as an int for its
    // form, and -3 is refused as unsigned instead of turning into a huge count. 4294967297 is 2^32
    // + 1, which cut to 32 bits would pass as 1.
    const Case cases[] = {
        {"a count", "12", 12, 12u, 12.0},
        {"leading zeros are decimal, not octal", "010", 10, 10u, 10.0},
        {"negative", "-3", -3, std::nullopt, -3.0},
        {"a real number", "0.0635", std::nullopt, std::nullopt, 0.0635},
        {"an exponent", "2e3", std::nullopt, std::nullopt, 2000.0},
        {"past an int, never wrapped", "4294967297", std::nullopt, std::nullopt, 4294967297.0},
        {"past a double", "1e400", std::nullopt, std::nullopt, std::nullopt},
        {"hexadecimal", "0x10", std::nullopt, std::nullopt, std::nullopt},
        {"a hexadecimal real", "0x1p-4", std::nullopt, std::nullopt, std::nullopt},
        {"not a number", "nan", std::nullopt, std::nullopt, std::nullopt},
        {"infinite", "inf", std::nullopt, std::nullopt, std::nullopt},
        {"minus infinite", "-inf", std::nullopt, std::nullopt, std::nullopt},
        {"a leading space", " 5", std::nullopt, std::nullopt, std::nullopt},
        {"a trailing space", "5 ", std::nullopt, std::nullopt, std::nullopt},
        {"a plus sign", "+5", std::nullopt, std::nullopt, std::nullopt},
        {"a unit after it", "5s", std::nullopt, std::nullopt, std::nullopt},
        {"empty", "", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(app::parseNumber<int>(c.text), c.asInt);
        EXPECT_EQ(app::parseNumber<unsigned>(c.text), c.asUnsigned);
        // Doubles are compared exactly, so the text must give the same value as the compiler gives
        // the literal.
        EXPECT_EQ(app::parseNumber<double>(c.text), c.asDouble);
    }
    // The literal is split because \0 followed by the digit 0 would be read as one octal escape.
    // The length 3 keeps the NUL and what follows it; a reader that stopped at the NUL would see 5
    // and accept it.
    EXPECT_EQ(app::parseNumber<int>(std::string("5\0"
                                                "0",
                                                3)),
              std::nullopt)
        << "the whole argument, NUL and all";
}

TEST(NumberOption, AnOptionTakesItsNumberAsReadAndKeepsItsValueWhenAbsent) {
    // Returns the two values after parsing, or lets the parser's exception through to the caller.
    // The starting values are what an absent option must leave in place.
    const auto parsed = [](std::vector<std::string> args) {
        CLI::App cli;
        double ipd = 0.0635;
        int fps = 60;
        app::addNumberOption(cli, "--ipd", ipd, {0.001, 1.0}, "");
        app::addNumberOption(cli, "--fps", fps, {1, 1000}, "");
        // CLI11 takes a vector of arguments in reverse, last one first, so without this a value
        // would come before its option.
        std::reverse(args.begin(), args.end());
        cli.parse(args);
        return std::pair(ipd, fps);
    };
    EXPECT_EQ(parsed({}), std::pair(0.0635, 60));
    EXPECT_EQ(parsed({"--fps", "010", "--ipd", "0.07"}), std::pair(0.07, 10));
    EXPECT_EQ(parsed({"--fps", "1000", "--ipd", "1"}), std::pair(1.0, 1000)) << "both ends are in";
    EXPECT_THROW(parsed({"--fps", "1001"}), CLI::ValidationError);
    // NaN compares false with both limits, so a test for below or above the range would let it
    // through; it has to be refused as text.
    EXPECT_THROW(parsed({"--ipd", "nan"}), CLI::ValidationError);
}

// Every number every command takes: each refused value is exit code 2 and one line naming the option and the
// value, before anything runs.
TEST(NumberOption, EveryNumericOptionOfEveryCommandRefusesWhatIsNotItsNumber) {
    struct Option {
        std::vector<std::string> command;  // up to the option, with what it needs
        const char* option;
        // Values refused by this option in particular, for their range, their form or their number
        // of parts.
        std::vector<const char*> outOfRange;
    };
    // Several values would look valid if narrowed too early: 4294967297 cut to 32 bits is 1, a
    // plausible frame rate, job count or shard index. In a pose, 1e39 is past what a float holds,
    // and the lists of four and six numbers have the wrong length. 12x12x and 1/5/2 start well but
    // have text left over.
    const std::vector<Option> options = {
        {{"run", "Store"}, "--seconds", {"-1", "1000001", "1e300"}},
        {{"run", "Store"}, "--fps", {"0", "1001", "4294967297"}},
        {{"run", "Store", "--visit", "v.visit"}, "--sample-rate", {"-0.5", "1000.5"}},
        {{"run", "Store", "--visit", "v.visit"}, "--size", {"0x10", "8193x8192", "4294967297x1", "1x-1", "12x12x"}},
        {{"play", "Store"}, "--sample-rate", {"-1", "1001"}},
        {{"shot", "Store", "--out", "x.png"}, "--size", {"16384x16384", "x", "12"}},
        {{"shot", "Store", "--out", "x.png"}, "--pose", {"0,0,0,0", "0,0,0,0,1e39", "0,0,0,0,0,0"}},
        {{"heatmap", "points.txt", "--out", "x.png"}, "--radius", {"0", "2001"}},
        {{"heatmap", "points.txt", "--out", "x.png"}, "--size", {"10000x10000"}},
        {{"capture", "Store"}, "--width", {"3", "16385", "1e3"}},
        {{"capture", "Store"}, "--sequence", {"0", "1000001"}},
        {{"capture", "Store", "--sequence", "2"}, "--fps", {"0", "1001"}},
        {{"capture", "Store", "--stereo"}, "--circle-points", {"4", "4097"}},
        {{"capture", "Store", "--stereo"}, "--ipd", {"0", "1.5", "-0.06"}},
        {{"capture", "Store"}, "--at", {"-1", "1e7"}},
        {{"study", "run", "--scene", "Store", "v.visit", "--out", "s"}, "--jobs", {"0", "1025", "-1"}},
        {{"study", "run", "--scene", "Store", "v.visit", "--out", "s"},
         "--shard",
         {"4294967297/5", "5/5", "-1/5", "1/0", "1/5/2"}},
        {{"study", "run", "--scene", "Store", "v.visit", "--out", "s"}, "--fps", {"0", "4294967297"}},
        {{"study", "run", "--scene", "Store", "v.visit", "--out", "s"}, "--size", {"0x1", "99999x1"}},
        {{"study", "run", "--scene", "Store", "v.visit", "--out", "s"}, "--sample-rate", {"1001"}},
        {{"study", "aggregate", "in", "--out", "a"}, "--jobs", {"0", "4294967297"}},
    };
    // Tried on every option in the table, the pairs and lists included. For a size, 0x10 has the
    // form of width 0 and height 10, and is refused all the same.
    const std::vector<const char*> neverNumbers = {"nan", "inf", "-inf", "0x10", " 5", "5 ", "+5", "", "5x"};
    for (const Option& o : options) {
        std::vector<const char*> values = neverNumbers;
        values.insert(values.end(), o.outOfRange.begin(), o.outOfRange.end());
        for (const char* value : values) {
            std::vector<std::string> args = o.command;
            // Option and value are separate arguments, so a value with a leading minus, such as -1
            // or -inf, must still be taken as the value and not as another option.
            args.insert(args.end(), {o.option, value});
            SCOPED_TRACE(testing::PrintToString(args));
            const Outcome outcome = runAisle(args);
            EXPECT_EQ(outcome.code, 2);
            EXPECT_EQ(outcome.out, "");
            // Without a line feed, find gives npos and substr returns the whole text.
            const std::string firstLine = outcome.err.substr(0, outcome.err.find('\n'));
            // rfind from position 0 can match at the very start alone, so this is a prefix test:
            // the line must open with the option's name.
            EXPECT_EQ(firstLine.rfind(std::string(o.option) + ": Value ", 0), 0u) << outcome.err;
            EXPECT_NE(firstLine.find(value), std::string::npos) << outcome.err;
        }
    }
}

}  // namespace
