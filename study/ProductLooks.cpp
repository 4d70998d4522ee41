#include "study/ProductLooks.h"

#include <algorithm>

namespace study {

namespace {

// Frame times summed in binary fall a hair short of decimal minimums: three 1/30 s frames are 0.1 s.
constexpr double kLookTimeTolerance = 1e-9;

const LookTally kNoLooks;

}  // namespace

void ProductLooks::gaze(double now, std::optional<size_t> product) {
    if (product == gazed_) return;
    end(now);
    gazed_ = product;
    since_ = now;
}

void ProductLooks::end(double now) {
    if (!gazed_) return;
    const double duration = now - since_;
    const size_t product = *gazed_;
    gazed_.reset();
    if (duration + kLookTimeTolerance < minimumSeconds_) return;
    if (tallies_.size() <= product) tallies_.resize(product + 1);
    LookTally& tally = tallies_[product];
    ++tally.looks;
    tally.dwellSeconds += duration;
    if (!tally.firstLookSeconds) tally.firstLookSeconds = since_;
    tally.longestSeconds = std::max(tally.longestSeconds, duration);
}

const LookTally& ProductLooks::tally(size_t product) const {
    return product < tallies_.size() ? tallies_[product] : kNoLooks;
}

}  // namespace study
