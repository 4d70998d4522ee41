#pragma once
// What a fixation is on, from the gaze samples it spans (FixationFilter.h counts them): the object most of
// its samples' rays met, the first met of a tie, empty when that is nothing; and the areas of interest that
// half of its samples or more were in. Samples are kept until no fixation still to come can hold them.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "study/FixationFilter.h"

namespace study {

struct FixationTarget {
    std::string object;
    std::vector<size_t> aois;  // in the order first met
};

class FixationTargets {
public:
    // The next gaze sample, numbered as the filter numbers it: what its ray met and the areas it was in.
    void sample(std::uint64_t index, std::string object, const std::vector<size_t>& aois);
    void forgetBefore(std::uint64_t index);             // the filter's oldestNeeded()
    void clear() { samples_.clear(); }                  // a new stream, as at a new scene
    FixationTarget of(const Fixation& fixation) const;  // from the samples it spans

private:
    struct Sample {
        std::uint64_t index;
        std::string object;
        std::vector<size_t> aois;
    };
    std::deque<Sample> samples_;
};

}  // namespace study
