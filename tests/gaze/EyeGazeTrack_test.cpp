// How an eye tracker's samples become each frame's gaze direction (gaze/EyeGazeTrack.h), and the gaps.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "gaze/EyeGazeTrack.h"

namespace {

using engine::Vec3;
using gaze::EyeGazeTrack;
using gaze::EyeSample;

// Both directions have unit length, as the results are compared with them directly and must have
// length 1 themselves.
const Vec3 kAhead{0.0f, 0.0f, 1.0f};
const Vec3 kRight{std::sin(0.2f), 0.0f, std::cos(0.2f)};  // about 11.5 degrees to the right

TEST(EyeGazeTrack, InterpolatesBetweenTheTwoSamplesAroundAFrameAndNeverFillsAGap) {
    const std::vector<EyeSample> samples{
        {1.00, kAhead}, {1.02, kRight}, {1.04, std::nullopt}, {1.06, kAhead}, {1.20, kAhead}};
    // At the midpoint, the normalized sum equals interpolation along the arc, so this value holds
    // for either way of blending.
    const Vec3 halfway = glm::normalize(kAhead + kRight);
    const struct {
        const char* name;
        // Subtracting the offset gives the sample time: 1.51 becomes 1.01, midway between 1.00 and
        // 1.02, and 1.60 becomes 1.10, inside the 0.14 s hole between 1.06 and 1.20.
        double time;  // on the visit's clock; the track's offset is 0.5 s
        std::optional<Vec3> direction;
    } cases[] = {
        {"before the first sample", 1.49, std::nullopt},
        {"on the first sample", 1.50, kAhead},
        {"halfway to the next", 1.51, halfway},
        {"on a sample", 1.52, kRight},
        {"towards an invalid sample", 1.53, std::nullopt},
        {"on an invalid sample", 1.54, std::nullopt},
        {"from an invalid sample", 1.55, std::nullopt},
        {"across more than the longest gap", 1.60, std::nullopt},
        {"on the last sample", 1.70, kAhead},
        {"after the last sample", 1.71, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new track for each case, since a track remembers the frames it was asked about.
        EyeGazeTrack track(samples, 0.5);
        const std::optional<Vec3> seen = track.direction(c.time);
        ASSERT_EQ(seen.has_value(), c.direction.has_value());
        if (!seen) continue;
        EXPECT_NEAR(glm::length(*seen), 1.0f, 1e-6f);
        EXPECT_NEAR(glm::distance(*seen, *c.direction), 0.0f, 1e-6f);
    }
}

TEST(EyeGazeTrack, SamplesNoFurtherApartThanTheLongestGapAreJoined) {
    const double apart = EyeGazeTrack::kMaxGapSeconds;
    // Starting at zero makes the first spacing exactly the limit, which still counts as joined.
    // The second is one percent longer, and 1.5 times the limit falls inside it.
    EyeGazeTrack track({{0.0, kAhead}, {apart, kRight}, {apart + apart * 1.01, kAhead}}, 0.0);
    EXPECT_TRUE(track.direction(apart / 2));
    EXPECT_FALSE(track.direction(apart * 1.5));
}

TEST(EyeGazeTrack, KeepsTheFramesWithoutGazeAsTheVisitsGaps) {
    // 100 Hz samples from 0 to 2 s, the eyes lost from 0.5 to 0.8 s, and the file ending before the visit.
    std::vector<EyeSample> samples;
    for (int i = 0; i <= 200; ++i) {
        // Dividing, instead of adding up 0.01, makes sample 50 exactly 0.5, so the strict
        // comparison below keeps it valid.
        const double t = i / 100.0;
        samples.push_back({t, t > 0.5 && t < 0.8 ? std::nullopt : std::optional<Vec3>(kAhead)});
    }
    EyeGazeTrack track(samples, 0.0);
    const double frame = 0.1;  // frames at 0.1 s steps up to 2.5 s
    // The calls matter for what the track records, not for their results; the gaps are read after
    // the last frame.
    for (int f = 0; f <= 25; ++f) track.direction(f * frame);
    const std::vector<gaze::GazeGap> gaps = track.gaps();
    ASSERT_EQ(gaps.size(), 2u);
    EXPECT_NEAR(gaps[0].start, 0.6, 1e-9) << "the frame at 0.5 s falls on the last valid sample";
    EXPECT_NEAR(gaps[0].end, 0.8, 1e-9);
    EXPECT_NEAR(gaps[1].start, 2.1, 1e-9);
    EXPECT_NEAR(gaps[1].end, 2.5, 1e-9) << "a gap open at the end closes at the last frame";
    // The frames at 0.6 and 0.7, then those from 2.1 to 2.5. The frame at 0.8 has gaze again and
    // only ends the first gap; the one at 2.0 falls on the last sample.
    EXPECT_EQ(track.framesWithout(), 2u + 5u);
}

}  // namespace
