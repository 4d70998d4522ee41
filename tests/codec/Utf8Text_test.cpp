/*
 * Checks that validUtf8() returns well-formed text unchanged and replaces each byte of a malformed
 * sequence with a visible backslash, x and two upper-case hex digits.
 */
#include "codec/Utf8Text.h"

#include <gtest/gtest.h>

namespace codec::test {
namespace {

TEST(Utf8Text, ValidTextPassesAndEachInvalidByteIsEscaped) {
    const struct {
        const char* name;
        std::string_view text;
        const char* expected;
    } cases[] = {
        {"ascii", "scenes/Store.json", "scenes/Store.json"},
        {"two, three and four bytes", "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9B\x92",
         "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9B\x92"},
        {"a Latin-1 byte", "Caf\xE9.visit", "Caf\\xE9.visit"},
        {"a stray continuation", "a\x80z", "a\\x80z"},
        {"a cut sequence", "a\xE2\x82", "a\\xE2\\x82"},
        {"an overlong slash", "\xC0\xAF", "\\xC0\\xAF"},
        {"a surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
    };
    // The last three cases look well-formed by bit pattern but decode to forbidden values: an
    // overlong 0x2F, U+D800 and U+110000.
    for (const auto& c : cases) EXPECT_EQ(validUtf8(c.text), c.expected) << c.name;
}

}  // namespace
}  // namespace codec::test
