#pragma once
// The gaze's entries into areas of interest and the fixations on them, told frame by frame which areas the
// gaze is in (AoiRegistry.h). An entry is a stay in an area lasting at least the minimum, timed as looks
// are (ProductLooks.h): from the end of the first frame in it to the end of the first frame out of it, or
// the visit's end. A fixation counts for the areas it is in.

#include <optional>
#include <utility>
#include <vector>

namespace study {

struct AoiTally {
    int entries = 0;
    double dwellSeconds = 0.0;         // the entries' durations summed
    std::optional<double> firstEntry;  // when the first entry began
    std::optional<double> firstDwell;  // its length
    int fixations = 0;
    std::optional<double> firstFixation;  // when the first fixation in it began
};

class AoiDwells {
public:
    explicit AoiDwells(double minimumSeconds) : minimumSeconds_(minimumSeconds) {}

    void gaze(double now, const std::vector<size_t>& inside);  // the areas of the frame that ended at now
    void end(double now);                                      // ends every stay under way
    void fixation(double start, const std::vector<size_t>& aois);
    const AoiTally& tally(size_t aoi) const;  // empty for an area never entered nor fixated

private:
    void leave(size_t aoi, double since, double now);
    AoiTally& of(size_t aoi);

    double minimumSeconds_;
    std::vector<std::pair<size_t, double>> inside_;  // each area the gaze is in, with since when
    std::vector<AoiTally> tallies_;
};

}  // namespace study
