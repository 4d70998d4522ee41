#pragma once
// A trial's cart against its shopping list: how many of the list's items the cart holds, how many it lacks
// and how many it holds besides. A product line takes its product first; a category line then takes what
// is left of the section's products, in the cart's order; whatever no line takes is extra.

#include <string>
#include <vector>

#include "protocol/StudyProtocol.h"

namespace protocol {

struct CartLine {
    std::string product;  // its object path
    std::string section;
    int count = 0;  // in the cart at the end
};

struct ListTally {
    int bought = 0;   // items on the list that the cart holds
    int missing = 0;  // items on the list that it lacks
    int extra = 0;    // items in it that the list does not ask for
};

ListTally tallyList(const std::vector<ListEntry>& list, const std::vector<CartLine>& cart);

}  // namespace protocol
