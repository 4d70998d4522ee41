#pragma once
// The texts a shelf label prints beside the price: the price per kilogram, litre or piece worked out from the
// pack's content, and the price before a promotion.

#include <cstdint>
#include <locale>
#include <optional>
#include <string>

#include "store/Planogram.h"

namespace store {

struct UnitPrice {
    std::int64_t cents = 0;  // per unit, to the nearest cent
    std::string unit;        // "kg", "l" or "piece"
};

// The row's price per kg (content in g or kg), per l (ml, cl or l) or per piece; null without a content.
std::optional<UnitPrice> unitPriceOf(const PlanogramRow& row);
std::string unitPriceText(const PlanogramRow& row, const std::locale& money);  // "£2.58 per kg"; "" without one
std::string oldPriceText(std::int64_t cents, const std::locale& money);        // "was £1.59"

}  // namespace store
