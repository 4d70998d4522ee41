// A cart counted against its shopping list.

#include <gtest/gtest.h>

#include "protocol/ShoppingListTally.h"

namespace {

using protocol::CartLine;
using protocol::ListEntry;

// A line holds the product's path, its category and a count.
const CartLine kMilk{"Shelves/Milk/WholeMilk", "Milk", 1};
const CartLine kOat{"Shelves/Milk/OatDrink", "Milk", 1};
const CartLine kFeta{"Shelves/Cheese/Feta", "Cheese", 1};

// Works on its own copy, so the constants keep their count of 1; the comma sets the count before
// the line is returned.
CartLine times(CartLine line, int count) { return line.count = count, line; }

TEST(ShoppingListTally, CountsBoughtMissingAndExtra) {
    // An entry names a product or a category and leaves the other empty.
    const ListEntry twoMilks{kMilk.product, "", 2};
    const ListEntry aMilk{"", "Milk", 1};
    const ListEntry cheese{"", "Cheese", 1};
    // In each row bought + missing is the quantity asked for, and bought + extra the number of
    // items in the cart. With two milks for twoMilks and aMilk, the product line takes both,
    // leaving 2 bought and 1 missing.
    const struct {
        const char* name;
        std::vector<ListEntry> list;
        std::vector<CartLine> cart;
        int bought, missing, extra;
    } cases[] = {
        {"an empty cart", {twoMilks, cheese}, {}, 0, 3, 0},
        {"all of the list", {twoMilks, cheese}, {times(kMilk, 2), kFeta}, 3, 0, 0},
        {"one milk short", {twoMilks}, {kMilk}, 1, 1, 0},
        {"more than asked", {twoMilks}, {times(kMilk, 3)}, 2, 0, 1},
        {"a product off the list", {twoMilks}, {times(kMilk, 2), kFeta}, 2, 0, 1},
        // The product line takes the whole milk before the category line looks, so the oat drink fills it.
        {"a category after a product", {aMilk, twoMilks}, {times(kMilk, 2), kOat}, 3, 0, 0},
        {"a category left empty by the product", {twoMilks, aMilk}, {times(kMilk, 2)}, 2, 1, 0},
        {"no list", {}, {kMilk, kFeta}, 0, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const protocol::ListTally tally = protocol::tallyList(c.list, c.cart);
        EXPECT_EQ(tally.bought, c.bought);
        EXPECT_EQ(tally.missing, c.missing);
        EXPECT_EQ(tally.extra, c.extra);
    }
}

}  // namespace
