#include "store/PriceText.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

namespace store {
namespace {

using Punct = std::moneypunct<char, false>;

// Digits of a non-negative whole number with the locale's thousands separators.
std::string groupedDigits(std::string digits, const Punct& punct) {
    const std::string grouping = punct.grouping();
    std::string out;
    size_t groupIndex = 0;
    int inGroup = 0;
    for (size_t i = digits.size(); i-- > 0;) {
        const char size = grouping.empty() ? CHAR_MAX : grouping[std::min(groupIndex, grouping.size() - 1)];
        if (size > 0 && size != CHAR_MAX && inGroup == size) {
            out.insert(out.begin(), punct.thousands_sep());
            ++groupIndex;
            inGroup = 0;
        }
        out.insert(out.begin(), digits[i]);
        ++inGroup;
    }
    return out;
}

// The unsigned number in smallest units (cents) as the locale writes it, always with a leading digit.
std::string numberText(uint64_t units, int decimals, const Punct& punct) {
    std::string digits = std::to_string(units);
    if (digits.size() <= static_cast<size_t>(decimals))
        digits.insert(0, static_cast<size_t>(decimals) + 1 - digits.size(), '0');
    const size_t integerDigits = digits.size() - static_cast<size_t>(decimals);
    std::string text = groupedDigits(digits.substr(0, integerDigits), punct);
    if (decimals > 0) text += punct.decimal_point() + digits.substr(integerDigits);
    return text;
}

// Lays out symbol, sign and number as the locale's pattern says. A sign of several characters puts
// the first where the pattern has the sign and the rest after everything else.
std::string layOut(const std::string& number, const std::string& sign, const std::string& symbol,
                   std::money_base::pattern pattern) {
    std::string text;
    for (const char part : pattern.field) {
        switch (static_cast<std::money_base::part>(part)) {
            case std::money_base::symbol: text += symbol; break;
            case std::money_base::sign: text += sign.substr(0, 1); break;
            case std::money_base::value: text += number; break;
            case std::money_base::space: text += ' '; break;
            case std::money_base::none: break;
        }
    }
    if (sign.size() > 1) text += sign.substr(1);
    return text;
}

}  // namespace

std::string itemsText(int total) { return fmt::format("Items:{}", total); }

std::string totalText(double totalprice) { return "Total:" + currencyText(totalprice); }

std::string currencyText(double amount, const std::locale& locale) {
    const Punct& punct = std::use_facet<Punct>(locale);
    if (!std::isfinite(amount)) return fmt::format("{}", amount);
    if (punct.curr_symbol().empty() && punct.frac_digits() == 0) return fmt::format("{:.2f}", amount);
    const int decimals = std::clamp(punct.frac_digits(), 0, 6);
    const double scaled = std::round(std::abs(amount) * std::pow(10.0, decimals));
    const auto units = static_cast<uint64_t>(std::min(scaled, 1e18));
    const bool negative = amount < 0.0 && units > 0;
    return layOut(numberText(units, decimals, punct), negative ? punct.negative_sign() : punct.positive_sign(),
                  punct.curr_symbol(), negative ? punct.neg_format() : punct.pos_format());
}

}  // namespace store
