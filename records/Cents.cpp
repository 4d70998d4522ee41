#include "records/Cents.h"

#include <cmath>

namespace records {

// Through double, so a float such as 2.79f (2.7899999…) still comes to 279.
std::int64_t toCents(float amount) { return toCents(static_cast<double>(amount)); }

std::int64_t toCents(double amount) { return std::llround(amount * 100.0); }

double centsAmount(std::int64_t cents) { return static_cast<double>(cents) / 100.0; }

}  // namespace records
