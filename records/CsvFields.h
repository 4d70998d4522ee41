#pragma once
// The text of one field of a study table, as R's read.csv and pandas read it without a setting:
// RFC 4180 quoting, '.' as the decimal mark whatever the locale, money as exact cents; and the same
// fields read back.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace records {

std::string csvField(std::string_view text);                  // quoted, quotes doubled, when it holds , " CR or LF
std::string csvLine(const std::vector<std::string>& fields);  // the fields, commas between, and a line feed
std::string decimal(double value, int places);  // fixed places, '.' mark; a value that rounds to zero has no sign
std::string seconds(double value);              // decimal(value, 3)
std::string cents(std::int64_t amount);         // 1044 gives "10.44", -5 gives "-0.05"

bool readDecimal(std::string_view field, double& value);       // a finite number, '.' mark; false for anything else
bool readCents(std::string_view field, std::int64_t& amount);  // "10.44" gives 1044, "-0.05" gives -5; two places

}  // namespace records
