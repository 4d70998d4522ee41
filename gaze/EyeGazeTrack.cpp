/*
 * Answers a frame's time with a gaze direction interpolated from the tracker's samples, and
 * records the stretches that have none. direction() moves the time to the tracker's clock, asks
 * at(), and opens or closes a gap by the answer, so frames must be asked in increasing time.
 */
#include "gaze/EyeGazeTrack.h"

#include <algorithm>
#include <cassert>

namespace gaze {

EyeGazeTrack::EyeGazeTrack(std::vector<EyeSample> samples, double offset)
    : samples_(std::move(samples)), offset_(offset) {
    assert(!samples_.empty() && "gaze::EyeGazeTrack::EyeGazeTrack(): no samples");
}

EyeGazeTrack EyeGazeTrack::of(const std::vector<records::EyeGazeRow>& rows, double offset) {
    std::vector<EyeSample> samples;
    samples.reserve(rows.size());
    for (const records::EyeGazeRow& row : rows) {
        // An invalid row stays as a sample without direction, so that at() does not interpolate
        // across it.
        EyeSample& sample = samples.emplace_back(EyeSample{row.time, std::nullopt});
        if (row.valid == 1)
            sample.direction = engine::Vec3(static_cast<float>(*row.dirX), static_cast<float>(*row.dirY),
                                            static_cast<float>(*row.dirZ));
    }
    return {std::move(samples), offset};
}

std::optional<engine::Vec3> EyeGazeTrack::at(double trackerTime) const {
    const auto after = std::lower_bound(samples_.begin(), samples_.end(), trackerTime,
                                        [](const EyeSample& s, double t) { return s.time < t; });
    if (after == samples_.end()) return std::nullopt;
    if (after->time == trackerTime) return after->direction;
    if (after == samples_.begin()) return std::nullopt;
    const EyeSample& before = *(after - 1);
    if (!before.direction || !after->direction || after->time - before.time > kMaxGapSeconds) return std::nullopt;
    // The time lies strictly between the two samples here, so the divisor is above zero: 1.01
    // between 1.00 and 1.04 gives 0.25.
    const auto f = static_cast<float>((trackerTime - before.time) / (after->time - before.time));
    return glm::normalize(glm::mix(*before.direction, *after->direction, f));
}

std::optional<engine::Vec3> EyeGazeTrack::direction(double time) {
    std::optional<engine::Vec3> seen = at(time - offset_);
    lastAsked_ = time;
    if (seen) {
        if (gapFrom_) gaps_.push_back({*gapFrom_, time});
        gapFrom_.reset();
        return seen;
    }
    ++framesWithout_;
    if (!gapFrom_) gapFrom_ = time;
    return std::nullopt;
}

std::vector<GazeGap> EyeGazeTrack::gaps() const {
    std::vector<GazeGap> all = gaps_;
    // The open gap is added to the copy only, so later frames can still extend it.
    if (gapFrom_) all.push_back({*gapFrom_, lastAsked_});
    return all;
}

}  // namespace gaze
