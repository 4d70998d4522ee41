#pragma once
// Where a group's participants spent their time over a picture, as a density: each track point's seconds
// spread by a Gaussian kernel, summed over the group and divided by its size, so a value is the mean
// participant's seconds of dwell per unit of area, whatever the group's size.
//
// Units: seconds per square metre over the floor plan (store mode), whose size in metres is the cart's
// (records/SampleMapping.h); seconds per 1 % of the picture's area over the shelf picture (shelf mode), whose
// size in metres the records do not keep; seconds per square metre over a gondola face's picture.

#include <vector>

#include "analysis/Participant.h"
#include "engine/paint/PixelRect.h"

namespace analysis {

inline constexpr double kKernelFraction = 0.01;  // the kernel's standard deviation, as a share of the width

struct DwellMap {
    engine::render::PixelSize size;
    std::vector<float> values;  // per pixel, top row first, in the mode's unit

    float max() const;  // the largest value; 0 for an empty map
};

// The map of the members' tracks at the picture's size.
DwellMap dwellMap(const std::vector<const Participant*>& members, VisitMode mode, engine::render::PixelSize size);
// The same of any tracks over a picture whose pixel covers `pixelArea` of the unit's area, one track a member.
DwellMap trackMap(const std::vector<const std::vector<TrackPoint>*>& tracks, engine::render::PixelSize size,
                  double pixelArea);
const char* dwellUnit(VisitMode mode);  // "s/m²" or "s per 1 % of the shelf"

}  // namespace analysis
