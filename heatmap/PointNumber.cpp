#include "heatmap/PointNumber.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include "engine/JsonText.h"

namespace heatmap {

namespace {

// An exact decimal magnitude: 0.d0 d1 d2 ... × 10^exponent.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// Every float is a double, and 120 digits hold the whole expansion of any float, so nothing is rounded here.
Decimal exactDecimal(float magnitude) {
    char text[160];
    const auto written =
        std::to_chars(text, text + sizeof text, static_cast<double>(magnitude), std::chars_format::scientific, 120);
    const std::string_view all(text, static_cast<size_t>(written.ptr - text));
    const size_t e = all.find('e');
    Decimal d;
    d.digits = std::string(1, all[0]) + std::string(all.substr(2, e - 2));
    std::from_chars(all.data() + e + (all[e + 1] == '+' ? 2 : 1), all.data() + all.size(), d.exponent);
    d.exponent += 1;
    return d;
}

// Keeps the first `keep` digits, rounding the rest half away from zero (the digits are exact, so a
// dropped "5000..." is a true half).
void roundTo(Decimal& d, int keep) {
    if (keep < 0) {
        d = {};
        return;
    }
    if (static_cast<size_t>(keep) >= d.digits.size()) return;
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (!up) return;
    for (size_t i = d.digits.size(); i-- > 0;) {
        if (d.digits[i] != '9') {
            ++d.digits[i];
            return;
        }
        d.digits[i] = '0';
    }
    d.digits.insert(d.digits.begin(), '1');
    ++d.exponent;
}

char digitAt(const Decimal& d, int index) {
    return index >= 0 && static_cast<size_t>(index) < d.digits.size() ? d.digits[static_cast<size_t>(index)] : '0';
}

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

}  // namespace

std::string formatPointNumber(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    Decimal d = exactDecimal(std::fabs(value));
    roundTo(d, 7);
    roundTo(d, d.exponent + 1);  // the digit at index `exponent` is the tenths
    std::string integer;
    for (int i = 0; i < d.exponent; ++i) integer += digitAt(d, i);
    if (integer.empty()) integer = "0";
    const char tenths = digitAt(d, d.exponent);
    const bool zero = d.digits.find_first_not_of('0') == std::string::npos;
    return (std::signbit(value) && !zero ? "-" : "") + integer + "." + tenths;
}

ParsedNumber parsePointNumber(std::string_view text) {
    const size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return {0.0f, "an empty field is not a number"};
    std::string_view number = text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
    const std::string_view original = number;
    // from_chars takes a minus sign but no plus sign.
    if (number.size() > 1 && number[0] == '+' && number[1] != '-') number.remove_prefix(1);
    const char* end = number.data() + number.size();
    float value = 0.0f;
    const auto [ptr, ec] = std::from_chars(number.data(), end, value, std::chars_format::general);
    const std::string quoted = engine::quote(original);
    if (ec == std::errc::invalid_argument || ptr != end) return {0.0f, quoted + " is not a number"};
    if (ec == std::errc::result_out_of_range) {
        // Too small for a float reads as the nearest float (zero), as any decimal reader rounds it;
        // too large is outside the float range.
        double wide = 0.0;
        const auto [wptr, wec] = std::from_chars(number.data(), end, wide, std::chars_format::general);
        if (wec != std::errc() || wptr != end || std::fabs(wide) > std::numeric_limits<float>::max())
            return {0.0f, quoted + " is outside the float range"};
        value = static_cast<float>(wide);
    }
    // from_chars takes "inf" and "nan" as numbers; a point file never means them.
    if (std::isnan(value)) return {0.0f, quoted + " is not a number"};
    if (std::isinf(value)) return {0.0f, quoted + " is outside the float range"};
    return {value, {}};
}

}  // namespace heatmap
