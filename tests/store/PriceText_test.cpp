/*
 * Compares the count, total and currency texts with what they must read under a given global
 * locale, which a ScopedLocale sets up before each comparison.
 */
#include "store/PriceText.h"

#include <gtest/gtest.h>

#include "tests/store/ScopedLocale.h"

using namespace store;

TEST(PriceText, WritesTheCountAndThePriceInTheGlobalLocalesCurrency) {
    test::ScopedLocale locale("en_US.UTF-8");
    // This test fails on a machine without the locale, while the table below passes over such
    // rows.
    ASSERT_TRUE(locale.installed());
    EXPECT_EQ(itemsText(3), "Items:3");
    EXPECT_EQ(totalText(3.75f), "Total:$3.75");
}

TEST(PriceText, FollowsEachLocalesSymbolSeparatorsDecimalsAndSign) {
    const struct {
        const char* locale;
        float amount;
        const char* text;
    } cases[] = {
        {"en_US.UTF-8", 3.75f, "$3.75"},
        {"en_US.UTF-8", 0.0f, "$0.00"},
        {"en_US.UTF-8", 0.05f, "$0.05"},
        {"en_US.UTF-8", 1234567.5f, "$1,234,567.50"},
        {"en_US.UTF-8", -2.25f, "-$2.25"},
        {"en_US.UTF-8", -0.001f, "$0.00"},  // float noise left by removals is no negative zero
        {"de_DE.UTF-8", 3.75f, "3,75 \u20ac"},
        {"de_DE.UTF-8", 1234.5f, "1.234,50 \u20ac"},
        {"C", 3.75f, "3.75"},  // no currency: the cents are kept
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.text);
        test::ScopedLocale locale(c.locale);
        // A locale the machine lacks is skipped without a message, so a pass does not prove that
        // each row was compared.
        if (!locale.installed()) continue;
        EXPECT_EQ(currencyText(c.amount), c.text);
    }
}
