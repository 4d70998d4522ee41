/*
 * Tallies a cart by using up a copy of its lines: product entries draw first, category entries
 * next, and what remains is extra. The order matters: for a cart of one milk A and one milk B and
 * a list of any milk and milk A, a category entry served first would take A and leave the product
 * entry missing.
 */
#include "protocol/ShoppingListTally.h"

#include <algorithm>

namespace protocol {

namespace {

// Up to `wanted` items of the cart's lines that `matches`, taken out of `left`; how many were.
template <class Matches>
int take(std::vector<CartLine>& left, int wanted, Matches matches) {
    int taken = 0;
    for (CartLine& line : left) {
        if (taken == wanted) break;
        if (!matches(line)) continue;
        // A line too small is emptied and the next match goes on: 3 wanted from counts of 2 and 4
        // takes 2, then 1.
        const int n = std::min(wanted - taken, line.count);
        line.count -= n;
        taken += n;
    }
    return taken;
}

}  // namespace

ListTally tallyList(const std::vector<ListEntry>& list, const std::vector<CartLine>& cart) {
    std::vector<CartLine> left = cart;
    ListTally tally;
    auto count = [&](const ListEntry& entry, auto matches) {
        const int taken = take(left, entry.quantity, matches);
        tally.bought += taken;
        tally.missing += entry.quantity - taken;
    };
    for (const ListEntry& entry : list)
        if (!entry.product.empty()) count(entry, [&](const CartLine& line) { return line.product == entry.product; });
    for (const ListEntry& entry : list)
        if (!entry.category.empty()) count(entry, [&](const CartLine& line) { return line.section == entry.category; });
    for (const CartLine& line : left) tally.extra += std::max(0, line.count);
    return tally;
}

}  // namespace protocol
