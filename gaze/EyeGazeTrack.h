#pragma once
// An eye tracker's samples as the gaze of a visit (platform/EyeGaze.h): each frame's direction is the
// normalised linear interpolation, to the frame's time, of the two samples around it. A frame has no
// direction, rather than one filled in, when either of them is invalid, when they lie more than
// kMaxGapSeconds apart, or when the frame lies before the first sample or after the last. The track keeps
// those frames as the visit's gaps, to be reported with its results.
//
// The file's times are on the tracker's clock; `offset` seconds added to them give the visit's.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/MathTypes.h"
#include "platform/EyeGaze.h"
#include "records/EyeGazeCsv.h"

namespace gaze {

struct EyeSample {
    double time = 0.0;                      // on the tracker's clock
    std::optional<engine::Vec3> direction;  // unit, in the head's axes; none where the sample is invalid
};

struct GazeGap {  // a stretch of the visit's time without gaze: from the first such frame's moment to the next with one
    double start = 0.0;
    double end = 0.0;
    bool operator==(const GazeGap&) const = default;
};

class EyeGazeTrack final : public platform::EyeGaze {
public:
    // Two samples further apart leave the frames between them without gaze. Eye-tracking software fills
    // gaps up to 75 ms (about a blink's shortest part), so a longer one is lost tracking, not noise.
    static constexpr double kMaxGapSeconds = 0.075;

    EyeGazeTrack(std::vector<EyeSample> samples, double offset);  // samples in increasing time, at least one
    static EyeGazeTrack of(const std::vector<records::EyeGazeRow>& rows, double offset);  // a file's rows

    std::optional<engine::Vec3> direction(double time) override;  // and notes the frame for gaps()

    double firstTime() const { return samples_.front().time + offset_; }  // the first sample, on the visit's clock
    double lastTime() const { return samples_.back().time + offset_; }    // the last
    size_t samples() const { return samples_.size(); }
    std::vector<GazeGap> gaps() const;  // the frames asked so far without gaze, as stretches in order
    std::uint64_t framesWithout() const { return framesWithout_; }  // how many frames those are

private:
    std::optional<engine::Vec3> at(double trackerTime) const;

    std::vector<EyeSample> samples_;
    double offset_;
    std::vector<GazeGap> gaps_;      // the ones closed by a frame with gaze
    std::optional<double> gapFrom_;  // the start of the one still open
    double lastAsked_ = 0.0;
    std::uint64_t framesWithout_ = 0;
};

}  // namespace gaze
