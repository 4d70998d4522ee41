#pragma once
// One number of a point record, written and read the same way on every locale: "." as the decimal
// separator, no exponent on writing, one digit after the point.

#include <string>
#include <string_view>

namespace heatmap {

// The value reduced to 7 significant digits, then to one decimal, both rounding halves away from zero;
// a value that rounds to zero is "0.0". Not-a-number and infinities are shown "NaN", "Infinity", "-Infinity"
// (a point file refuses them: the reader below takes none of them back).
std::string formatPointNumber(float value);

// A finite float with optional surrounding white space, sign, decimal point and exponent, or why the
// text is not a number (not-a-number included) or lies outside the float range (infinities included).
struct ParsedNumber {
    float value = 0.0f;
    std::string problem;  // empty when the text is a number
};
ParsedNumber parsePointNumber(std::string_view text);

}  // namespace heatmap
