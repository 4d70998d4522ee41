#pragma once
// The texts of the cart's totals labels.

#include <locale>
#include <string>

namespace store {

std::string itemsText(int total);          // "Items:3"
std::string totalText(double totalprice);  // "Total:" and the price in the global locale's currency
// The amount in the locale's currency format: its symbol, sign and their placement, its separators
// and its number of decimals. A locale without a currency (C, POSIX) gives the number with two decimals.
std::string currencyText(double amount, const std::locale& locale = std::locale());

}  // namespace store
