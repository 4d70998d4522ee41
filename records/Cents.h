#pragma once
// Money as whole cents. A sum of float prices drifts (36 times 2.79 comes to 100.440025); a sum of
// cents stays exact, so the cart's total and the visit's record keep them, and a float amount is
// made from cents only where one is shown or written.

#include <cstdint>

namespace records {

std::int64_t toCents(float amount);      // the amount rounded to the nearest cent, halves away from zero
std::int64_t toCents(double amount);     // the same for an amount read back as a double
double centsAmount(std::int64_t cents);  // the double nearest to cents / 100: 10044 gives 100.44

}  // namespace records
