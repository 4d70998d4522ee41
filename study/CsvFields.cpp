/*
 * Turns text, numbers and money into single CSV fields; the functions keep no state between calls.
 */
#include "study/CsvFields.h"

#include <cmath>

#include <fmt/format.h>

namespace study {

std::string csvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string decimal(double value, int places) {
    // fmt formats without the locale unless asked, so the mark is '.' everywhere.
    std::string text = fmt::format("{:.{}f}", value, places);
    // A value of -0.0004 at three places comes out as "-0.000" and loses its sign; "-0.001" holds
    // a 1 and keeps it.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

std::string seconds(double value) { return decimal(value, 3); }

std::string cents(std::int64_t amount) {
    // Negating as unsigned is defined even for the lowest int64; -5 gives 5, hence "-", 0 and 05.
    const std::uint64_t magnitude =
        amount < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    return fmt::format("{}{}.{:02}", amount < 0 ? "-" : "", magnitude / 100, magnitude % 100);
}

}  // namespace study
