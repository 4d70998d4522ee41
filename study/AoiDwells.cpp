/*
 * Keeps the stays under way in inside_ and turns them into tallies per area index. gaze() compares
 * the frame's areas with that list: a stay that ended goes to leave(), a new one starts at now.
 * end() closes whatever is left, so dwell figures are complete only after it.
 */
#include "study/AoiDwells.h"

#include <algorithm>

namespace study {

namespace {

constexpr double kDwellTimeTolerance = 1e-9;  // as ProductLooks's: frame times summed in binary

const AoiTally kNothing;

}  // namespace

void AoiDwells::gaze(double now, const std::vector<size_t>& inside) {
    const auto stays = [&](const std::pair<size_t, double>& in) {
        return std::find(inside.begin(), inside.end(), in.first) != inside.end();
    };
    // Ended stays are tallied before the erase below drops their start times.
    for (const auto& [aoi, since] : inside_)
        if (!stays({aoi, since})) leave(aoi, since, now);
    std::erase_if(inside_, [&](const std::pair<size_t, double>& in) { return !stays(in); });
    for (size_t aoi : inside)
        if (std::none_of(inside_.begin(), inside_.end(), [&](const auto& in) { return in.first == aoi; }))
            inside_.emplace_back(aoi, now);
}

void AoiDwells::end(double now) {
    for (const auto& [aoi, since] : inside_) leave(aoi, since, now);
    inside_.clear();
}

void AoiDwells::fixation(double start, const std::vector<size_t>& aois) {
    for (size_t aoi : aois) {
        AoiTally& tally = of(aoi);
        ++tally.fixations;
        if (!tally.firstFixation) tally.firstFixation = start;
    }
}

// A reference into tallies_ can dangle once of() resizes it, so don't hold it across later calls.
const AoiTally& AoiDwells::tally(size_t aoi) const { return aoi < tallies_.size() ? tallies_[aoi] : kNothing; }

void AoiDwells::leave(size_t aoi, double since, double now) {
    const double duration = now - since;
    // With a minimum of 0.1, a stay from 0.2 to 0.3 computes as 0.09999999999999998 and still
    // counts.
    if (duration + kDwellTimeTolerance < minimumSeconds_) return;
    AoiTally& tally = of(aoi);
    ++tally.entries;
    tally.dwellSeconds += duration;
    if (!tally.firstEntry) {
        tally.firstEntry = since;
        tally.firstDwell = duration;
    }
}

AoiTally& AoiDwells::of(size_t aoi) {
    if (tallies_.size() <= aoi) tallies_.resize(aoi + 1);
    return tallies_[aoi];
}

}  // namespace study
