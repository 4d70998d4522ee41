// Values echoed in messages: escaped so that nothing reaches the terminal raw, bounded so that a huge
// value gives a short line.

#include "codec/EchoText.h"

#include <gtest/gtest.h>

#include <string>

TEST(EchoText, ControlsAndInvalidBytesAreShownByTheirCodes) {
    using namespace std::string_literals;
    const struct {
        const char* name;
        std::string value;
        std::string shown;
    } cases[] = {
        {"plain text and UTF-8", "Caf\u00e9 \u20ac/milk\\1.csv", "Caf\u00e9 \u20ac/milk\\1.csv"},
        {"an OSC title sequence", "\x1b]0;owned\x07name", "\\x1B]0;owned\\x07name"},
        {"a NUL does not cut the rest", "a\0b"s, "a\\x00b"},
        {"tab, line break, DEL", "a\tb\nc\x7f", "a\\tb\\x0Ac\\x7F"},
        {"a C1 CSI", "x\u009b31m", "x\\x9B31m"},
        {"invalid UTF-8", "\xff\xc3(\xe2\x82", "\\xFF\\xC3(\\xE2\\x82"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(codec::echo(c.value), c.shown);
    }
}

TEST(EchoText, ALongValueIsCutBetweenCharactersAndSaysItsLength) {
    EXPECT_EQ(codec::echo(std::string(codec::kEchoLimit, 'a')), std::string(codec::kEchoLimit, 'a'));
    const std::string huge(15 << 20, 'v');
    EXPECT_EQ(codec::echo(huge), std::string(codec::kEchoLimit, 'v') + "\u2026 (15728640 bytes)");
    // Three-byte characters: 66 of them fill 198 bytes, a 67th would pass the limit.
    std::string euros;
    for (int i = 0; i < 100; ++i) euros += "\u20ac";
    const std::string shown = codec::echo(euros);
    EXPECT_EQ(shown.substr(0, 198), euros.substr(0, 198));
    EXPECT_EQ(shown.substr(198), "\u2026 (300 bytes)");
    // An escape is not split either.
    EXPECT_EQ(codec::echo("ab\x1b"
                          "cd",
                          4),
              "ab\u2026 (5 bytes)");
}
