/*
 * Converts values to CSV field text and back. csvLine() passes each field through csvField(), so
 * callers hand it raw, unquoted text. The readers take a whole field or refuse it: leading blanks,
 * a plus sign or trailing characters make them return false.
 */
#include "records/CsvFields.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include <fmt/format.h>

namespace records {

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

std::string csvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += ',';
        line += csvField(fields[i]);
    }
    return line + '\n';
}

std::string decimal(double value, int places) {
    // fmt formats without the locale unless asked, so the mark is '.' everywhere.
    std::string text = fmt::format("{:.{}f}", value, places);
    // A small negative rounds to a signed zero: -0.0004 at three places gives "-0.000", which
    // becomes "0.000". Any other digit keeps the sign.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

std::string seconds(double value) { return decimal(value, 3); }

std::string cents(std::int64_t amount) {
    // Negating as unsigned keeps the lowest int64 defined. The sign is printed apart because -5 /
    // 100 is 0 and would lose it.
    const std::uint64_t magnitude =
        amount < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    return fmt::format("{}{}.{:02}", amount < 0 ? "-" : "", magnitude / 100, magnitude % 100);
}

bool readDecimal(std::string_view field, double& value) {
    const char* end = field.data() + field.size();
    const auto [at, error] = std::from_chars(field.data(), end, value);
    // from_chars also parses "inf" and "nan", hence the finite test.
    return error == std::errc() && at == end && std::isfinite(value);
}

bool readCents(std::string_view field, std::int64_t& amount) {
    const bool negative = field.starts_with('-');
    if (negative) field.remove_prefix(1);
    // On a field under three characters this wraps around, so the size test must come before the
    // index.
    const size_t point = field.size() - 3;
    if (field.size() < 4 || field[point] != '.') return false;
    std::uint64_t whole = 0, hundredths = 0;
    // Parsing as unsigned refuses a second minus, as in "--1.00" or "1.-5".
    const auto digits = [](std::string_view part, std::uint64_t& value) {
        const auto [at, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        return error == std::errc() && at == part.data() + part.size();
    };
    if (!digits(field.substr(0, point), whole) || !digits(field.substr(point + 1), hundredths)) return false;
    // "-0.05" arrives here as whole 0 and hundredths 5, giving magnitude 5 and amount -5.
    const std::uint64_t magnitude = whole * 100 + hundredths;
    amount = negative ? static_cast<std::int64_t>(std::uint64_t{0} - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

}  // namespace records
