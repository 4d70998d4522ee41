#pragma once
// A running sum that carries its rounding error along (Neumaier's compensated summation), so that
// 67 frames of 0.1 s come to 6.7 s rather than 6.699999999999992 s.

#include <cmath>

namespace engine {

class CompensatedSum {
public:
    void add(double value) {
        const double next = sum_ + value;
        carried_ += std::abs(sum_) >= std::abs(value) ? (sum_ - next) + value : (value - next) + sum_;
        sum_ = next;
    }
    double value() const { return sum_ + carried_; }  // the sum, its carried error added back

private:
    double sum_ = 0.0;
    double carried_ = 0.0;
};

}  // namespace engine
