/*
 * Checks the arithmetic of unit prices first and their printed form second. Both tests fill a
 * planogram row by hand and compare exact results, so a change in rounding, separators or symbol
 * placement shows at once. The second test goes through the same calculation but picks a quantity
 * that leaves the amount unchanged.
 */
#include "store/UnitPrice.h"

#include <gtest/gtest.h>

#include "store/ShopLocale.h"

namespace {

TEST(UnitPrice, ThePriceIsWorkedOutPerKilogramLitreOrPieceToTheNearestCent) {
    // The quantity is scaled to the larger unit before rounding: 129 cents for 500 g is 129 * 1000
    // / 500 = 258 per kg, and 749 cents for 75 cl is 749 * 100 / 75 = 998.67, so 999 per litre.
    // Pieces are not scaled: 349 / 24 = 14.54 gives 15.
    const struct {
        const char* name;
        std::int64_t priceCents;
        double quantity;
        const char* unit;
        std::int64_t cents;
        const char* per;
    } cases[] = {
        {"grams", 129, 500, "g", 258, "kg"},
        {"a third of a cent rounds down", 100, 300, "g", 333, "kg"},
        {"two thirds round up", 200, 300, "g", 667, "kg"},
        {"kilograms", 399, 1.5, "kg", 266, "kg"},
        {"millilitres", 89, 330, "ml", 270, "l"},
        {"centilitres", 749, 75, "cl", 999, "l"},
        {"litres", 99, 1.5, "l", 66, "l"},
        {"pieces", 349, 24, "piece", 15, "piece"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store::PlanogramRow row;
        row.priceCents = c.priceCents;
        row.unitQuantity = c.quantity;
        row.unit = c.unit;
        const auto price = store::unitPriceOf(row);
        // The result is empty for a row without content, so it is checked before it is
        // dereferenced.
        ASSERT_TRUE(price);
        EXPECT_EQ(price->cents, c.cents);
        EXPECT_EQ(price->unit, c.per);
    }
    EXPECT_FALSE(store::unitPriceOf(store::PlanogramRow{})) << "no content, no unit price";
}

TEST(ShopLocale, EachNamedFormatPrintsItsSymbolSeparatorsAndOrder) {
    const struct {
        const char* name;
        const char* text;  // of 1234.5
    } cases[] = {
        {"en-US", "$1,234.50"},       {"en-GB", "\u00a31,234.50"},  {"en-IE", "\u20ac1,234.50"},
        {"de-DE", "1.234,50 \u20ac"}, {"fr-FR", "1 234,50 \u20ac"}, {"nl-NL", "\u20ac 1.234,50"},
        {"de-CH", "CHF 1'234.50"},    {"sv-SE", "1 234,50 kr"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto locale = store::shopLocale(c.name);
        ASSERT_TRUE(locale);
        store::PlanogramRow row;
        // At 1 kg the unit price equals the price, 123450 cents, so the text depends on the format
        // alone.
        row.priceCents = 123450;
        row.unitQuantity = 1;
        row.unit = "kg";
        EXPECT_EQ(store::unitPriceText(row, *locale), std::string(c.text) + " per kg");
    }
    EXPECT_EQ(store::oldPriceText(159, *store::shopLocale("en-GB")), "was \u00a31.59");
    EXPECT_FALSE(store::shopLocale("en_GB.UTF-8")) << "only the names listed";
    EXPECT_TRUE(store::shopLocale("")) << "the environment's";
}

}  // namespace
