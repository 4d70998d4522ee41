/*
 * Turns a locale name into a std::locale whose money punctuation comes from a fixed table. The
 * matching row is copied into a moneypunct facet that replaces the classic locale's own, which is
 * where currencyText looks it up. The list of names for messages is built from the same table, so
 * a new row reaches both.
 */
#include "store/ShopLocale.h"

#include <array>

#include <fmt/format.h>

namespace store {
namespace {

struct MoneyFormat {
    std::string_view name;
    std::string_view symbol;
    bool symbolFirst;
    bool spaced;  // a space between the symbol and the number
    char decimal;
    char thousands;  // a plain space where print has a narrow one
};

constexpr std::array kFormats = {
    MoneyFormat{"en-US", "$", true, false, '.', ','},      MoneyFormat{"en-GB", "\u00a3", true, false, '.', ','},
    MoneyFormat{"en-IE", "\u20ac", true, false, '.', ','}, MoneyFormat{"de-DE", "\u20ac", false, true, ',', '.'},
    MoneyFormat{"fr-FR", "\u20ac", false, true, ',', ' '}, MoneyFormat{"es-ES", "\u20ac", false, true, ',', '.'},
    MoneyFormat{"it-IT", "\u20ac", false, true, ',', '.'}, MoneyFormat{"nl-NL", "\u20ac", true, true, ',', '.'},
    MoneyFormat{"de-CH", "CHF", true, true, '.', '\''},    MoneyFormat{"sv-SE", "kr", false, true, ',', ' '},
};

class ShopPunct final : public std::moneypunct<char, false> {
public:
    explicit ShopPunct(const MoneyFormat& format) : format_(format) {}

private:
    char do_decimal_point() const override { return format_.decimal; }
    char do_thousands_sep() const override { return format_.thousands; }
    // A byte of value 3, not the digit '3'; the last group size repeats, so 1234567 is grouped as
    // 1,234,567 in en-US.
    std::string do_grouping() const override { return "\3"; }
    std::string do_curr_symbol() const override { return std::string(format_.symbol); }
    std::string do_positive_sign() const override { return {}; }
    std::string do_negative_sign() const override { return "-"; }
    int do_frac_digits() const override { return 2; }
    pattern do_pos_format() const override { return layout(); }
    pattern do_neg_format() const override { return layout(); }
    // The sign leads in both layouts, so minus 5 reads -$5.00 in en-US and -5,00 € in de-DE.
    pattern layout() const {
        const char gap = format_.spaced ? space : none;
        if (format_.symbolFirst) return {{sign, symbol, gap, value}};
        return {{sign, value, gap, symbol}};
    }

    MoneyFormat format_;
};

}  // namespace

std::optional<std::locale> shopLocale(std::string_view name) {
    if (name.empty()) return std::locale();
    // The locale owns the new facet, whose reference count starts at zero, and deletes it with the
    // last copy.
    for (const MoneyFormat& format : kFormats)
        if (format.name == name) return std::locale(std::locale::classic(), new ShopPunct(format));
    return std::nullopt;
}

std::string shopLocaleNames() {
    std::string names;
    for (const MoneyFormat& format : kFormats) names += (names.empty() ? "" : ", ") + std::string(format.name);
    return names;
}

}  // namespace store
