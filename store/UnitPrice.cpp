/*
 * Looks the row's unit up in a table, scales the price to one kilogram, litre or piece, and
 * formats it as label text; amounts stay in cents until formatted.
 */
#include "store/UnitPrice.h"

#include <cmath>

#include <fmt/format.h>

#include "records/Cents.h"
#include "store/PriceText.h"

namespace store {
namespace {

struct Scale {
    const char* unit;
    const char* per;
    double perUnit;  // of the unit asked for in one of `per`
};

constexpr Scale kScales[] = {{"g", "kg", 1000.0}, {"kg", "kg", 1.0}, {"ml", "l", 1000.0},
                             {"cl", "l", 100.0},  {"l", "l", 1.0},   {"piece", "piece", 1.0}};

}  // namespace

std::optional<UnitPrice> unitPriceOf(const PlanogramRow& row) {
    // Written as a negation so that NaN is refused along with zero and negative contents.
    if (!(row.unitQuantity > 0.0)) return std::nullopt;
    for (const Scale& scale : kScales)
        if (row.unit == scale.unit) {
            // 129 cents for 500 g gives 129 * 1000 / 500 = 258 cents per kg; 299 cents for 6
            // pieces gives 49.83, rounded to 50.
            const double perUnit = static_cast<double>(row.priceCents) * scale.perUnit / row.unitQuantity;
            return UnitPrice{static_cast<std::int64_t>(std::llround(perUnit)), scale.per};
        }
    return std::nullopt;
}

std::string unitPriceText(const PlanogramRow& row, const std::locale& money) {
    const std::optional<UnitPrice> price = unitPriceOf(row);
    if (!price) return {};
    return fmt::format("{} per {}", currencyText(static_cast<float>(records::centsAmount(price->cents)), money),
                       price->unit);
}

std::string oldPriceText(std::int64_t cents, const std::locale& money) {
    return "was " + currencyText(static_cast<float>(records::centsAmount(cents)), money);
}

}  // namespace store
