#pragma once
// Looks at products, told frame by frame which product the gaze rests on. A look is an
// uninterrupted gaze on one product's collider lasting at least the minimum: it begins at the end of
// the first frame the gaze ray hits the product and ends at the end of the first frame it does not
// (or when the visit ends). Shorter glances count for nothing.

#include <optional>
#include <vector>

namespace study {

struct LookTally {
    int looks = 0;
    double dwellSeconds = 0.0;               // the looks' durations summed
    std::optional<double> firstLookSeconds;  // when the first look began
    double longestSeconds = 0.0;
};

class ProductLooks {
public:
    explicit ProductLooks(double minimumSeconds) : minimumSeconds_(minimumSeconds) {}

    void gaze(double now, std::optional<size_t> product);  // the product hit in the frame that ended at now
    void end(double now);                                  // ends the gaze under way, if any
    const LookTally& tally(size_t product) const;          // empty for a product never looked at

private:
    double minimumSeconds_;
    std::optional<size_t> gazed_;
    double since_ = 0.0;
    std::vector<LookTally> tallies_;
};

}  // namespace study
