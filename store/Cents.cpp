#include "store/Cents.h"

#include <cmath>

namespace store {

// Through double, so a float such as 2.79f (2.7899999…) still comes to 279.
std::int64_t toCents(float amount) { return std::llround(static_cast<double>(amount) * 100.0); }

double centsAmount(std::int64_t cents) { return static_cast<double>(cents) / 100.0; }

}  // namespace store
