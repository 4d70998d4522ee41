#pragma once
// The averages the aggregate tables and the report give: none of no values.

#include <optional>
#include <vector>

namespace analysis {

std::optional<double> mean(const std::vector<double>& values);  // the sum over the count
std::optional<double> median(std::vector<double> values);       // the middle value, or the mean of the two middle ones

}  // namespace analysis
