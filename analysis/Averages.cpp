/*
 * Reduces a list of numbers to one average; an empty list gives nullopt, so neither function
 * divides by zero or indexes nothing.
 */
#include "analysis/Averages.h"

#include <algorithm>

namespace analysis {

std::optional<double> mean(const std::vector<double>& values) {
    if (values.empty()) return std::nullopt;
    double sum = 0.0;
    for (double v : values) sum += v;
    return sum / static_cast<double>(values.size());
}

std::optional<double> median(std::vector<double> values) {
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    const size_t half = values.size() / 2;
    // For 1, 3, 4, 10 half is 2, giving (3 + 4) / 2 = 3.5.
    return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2.0;
}

}  // namespace analysis
