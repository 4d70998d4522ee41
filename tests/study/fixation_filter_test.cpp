// study/FixationFilter.h over synthetic gaze sampled at 60 Hz: steady directions with a little noise and
// saccades between them give the fixations that were drawn in, by both methods.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <random>
#include <vector>

#include "study/FixationFilter.h"

namespace {

using study::Fixation;
using study::FixationFilter;
using study::FixationMethod;

// Draws gaze as a list of samples, feeds it to a filter one sample at a time and compares what
// comes out with what was drawn. Gaze does both halves: its drawing methods append samples, and
// steady also notes the fixation it expects, while fixations replays the list through a new
// filter, so one drawing serves both methods. A sample's time is not stored but follows from its
// index at this rate. The last test feeds a filter directly to see which samples it still needs.
constexpr double kRate = 60.0;
// The noise reaches this far either way in yaw and in pitch, so two samples of one steady gaze
// differ by at most 0.2 degrees on each axis.
constexpr double kNoiseDegrees = 0.1;

// +yaw turns +z towards +x, +pitch looks down.
engine::Vec3 direction(double yawDegrees, double pitchDegrees) {
    // The result has length 1 whatever the angles: yaw 90 with pitch 0 gives (1, 0, 0), and pitch
    // 90 gives (0, -1, 0) for any yaw.
    const double yaw = yawDegrees * std::numbers::pi / 180.0;
    const double pitch = pitchDegrees * std::numbers::pi / 180.0;
    return {std::sin(yaw) * std::cos(pitch), -std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
}

// An expected fixation: the times of its first and last samples, and the direction aimed at before
// noise.
struct Drawn {
    double start;
    double end;
    double yaw;
    double pitch;
};

// Gaze as a participant's might be: segments appended one after another, a sample every 1/60 s.
class Gaze {
public:
    // Half a second gives 30 samples whose first and last lie 29/60 = 0.483 s apart, and that span
    // is what is noted. With fixation false the samples are added but nothing is expected of them.
    void steady(double yaw, double pitch, double seconds, bool fixation = true) {
        const size_t first = samples_.size();
        for (int i = 0; i < frames(seconds); ++i) add(yaw + noise(), pitch + noise());
        if (fixation) drawn_.push_back({time(first), time(samples_.size() - 1), yaw, pitch});
        // The next saccade starts from the direction aimed at, without the noise.
        yaw_ = yaw, pitch_ = pitch;
    }
    void saccade(double yaw, double pitch) {  // four steps of several degrees each, the last onto the target
        // Adds only three samples, as the fourth step is the first sample of the steady gaze that
        // has to follow: from yaw 0 to 15 they lie at 3.75, 7.5 and 11.25. The current direction
        // is left for that steady call to move.
        for (int i = 1; i < 4; ++i) add(yaw_ + (yaw - yaw_) * i / 4, pitch_ + (pitch - pitch_) * i / 4);
    }
    void drift(double yawPerSecond, double seconds) {
        const int n = frames(seconds);
        // Without noise, and starting on the current direction itself, so n samples make n - 1
        // steps.
        for (int i = 0; i < n; ++i) add(yaw_ + yawPerSecond * i / kRate, pitch_);
        yaw_ += yawPerSecond * (n - 1) / kRate;
    }
    void gap(double seconds) {
        // An empty sample still takes up its 1/60 s, so the gaze after the gap keeps its right
        // time.
        for (int i = 0; i < frames(seconds); ++i) samples_.push_back(std::nullopt);
    }

    std::vector<Fixation> fixations(FixationMethod method) const {
        FixationFilter filter({.method = method});
        std::vector<Fixation> found;
        for (size_t i = 0; i < samples_.size(); ++i)
            if (auto f = filter.add(time(i), samples_[i])) found.push_back(*f);
        // add hands back a fixation once a later sample has ended it, so one still under way after
        // the last sample has to be asked for here.
        if (auto f = filter.end()) found.push_back(*f);
        return found;
    }
    const std::vector<Drawn>& drawn() const { return drawn_; }

private:
    // Rounds, since a product that falls a hair below a whole number would lose a frame if cut
    // off.
    static int frames(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }
    static double time(size_t sample) { return static_cast<double>(sample) / kRate; }
    double noise() { return std::uniform_real_distribution(-kNoiseDegrees, kNoiseDegrees)(random_); }
    void add(double yaw, double pitch) { samples_.push_back(direction(yaw, pitch)); }

    std::vector<std::optional<engine::Vec3>> samples_;
    std::vector<Drawn> drawn_;
    double yaw_ = 0.0, pitch_ = 0.0;
    // A fixed seed gives each drawing the same noise on every run.
    std::mt19937 random_{7};
};

double degreesBetween(const engine::Vec3& a, const engine::Vec3& b) {
    // Rounding can push the dot product of two equal unit vectors just past 1, where acos gives
    // NaN.
    return std::acos(std::clamp(static_cast<double>(glm::dot(a, b)), -1.0, 1.0)) * 180.0 / std::numbers::pi;
}

TEST(FixationFilter, FindsTheSteadyGazesBetweenSaccadesByDispersionAndByVelocity) {
    const struct {
        const char* name;
        void (*draw)(Gaze&);
    } cases[] = {
        {"three fixations between saccades, and a last steady gaze too short to be one",
         [](Gaze& g) {
             g.steady(0, 0, 0.5);
             g.saccade(15, 0);
             g.steady(15, 0, 0.3);
             g.saccade(15, -10);
             g.steady(15, -10, 0.2);
             g.saccade(0, 0);
             g.steady(0, 0, 0.05, false);
         }},
        {"a frame without gaze splits a fixation in two",
         [](Gaze& g) {
             g.steady(-20, 5, 0.3);
             g.gap(1 / kRate);
             g.steady(-20, 5, 0.3);
         }},
        {"a glance shorter than the minimum between two fixations",
         [](Gaze& g) {
             g.steady(0, 0, 0.25);
             g.saccade(30, 0);
             g.steady(30, 0, 0.05, false);
             g.saccade(0, 20);
             g.steady(0, 20, 0.25);
         }},
        {"straight down, where the horizontal angle has no meaning",
         [](Gaze& g) {
             g.steady(0, 89.9, 0.4);
             g.saccade(0, 60);
             g.steady(0, 60, 0.4);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Gaze gaze;
        c.draw(gaze);
        for (FixationMethod method : {FixationMethod::Dispersion, FixationMethod::Velocity}) {
            SCOPED_TRACE(study::methodName(method));
            const std::vector<Fixation> found = gaze.fixations(method);
            // Stops on a wrong count, as the loop below pairs found and drawn by index.
            ASSERT_EQ(found.size(), gaze.drawn().size());
            for (size_t i = 0; i < found.size(); ++i) {
                const Drawn& want = gaze.drawn()[i];
                EXPECT_NEAR(found[i].start, want.start, 1e-9) << "fixation " << i;
                EXPECT_NEAR(found[i].end, want.end, 1e-9) << "fixation " << i;
                EXPECT_LT(degreesBetween(found[i].direction, direction(want.yaw, want.pitch)), 0.1);
                // The noise spans 0.2 degrees in yaw and 0.2 in pitch, 0.4 taken together.
                EXPECT_LE(found[i].dispersionDegrees, 4 * kNoiseDegrees + 1e-9);
                EXPECT_GT(found[i].dispersionDegrees, 0.0) << "the noise spreads it";
                EXPECT_FLOAT_EQ(glm::length(found[i].direction), 1.0f);
            }
        }
    }
}

// A slow pursuit of 5 degrees a second: never faster than I-VT's threshold, so one fixation, while I-DT
// cuts it wherever it has spread over its one degree.
TEST(FixationFilter, ASlowDriftIsOneFixationByVelocityAndSeveralByDispersion) {
    Gaze gaze;
    gaze.drift(5.0, 1.0);
    const std::vector<Fixation> byVelocity = gaze.fixations(FixationMethod::Velocity);
    ASSERT_EQ(byVelocity.size(), 1u);
    // One second holds 60 samples and so 59 steps, each of 5/60 = 0.083 degrees.
    EXPECT_NEAR(byVelocity[0].end - byVelocity[0].start, 59 / kRate, 1e-9);
    EXPECT_NEAR(byVelocity[0].dispersionDegrees, 5.0 * 59 / kRate, 0.2);

    const std::vector<Fixation> byDispersion = gaze.fixations(FixationMethod::Dispersion);
    // One degree takes 12 steps, so a fixation holds about 12 or 13 of the 60 samples and at least
    // four come out.
    ASSERT_GE(byDispersion.size(), 4u);
    for (size_t i = 0; i < byDispersion.size(); ++i) {
        EXPECT_LE(byDispersion[i].dispersionDegrees, 1.0 + 1e-9);
        EXPECT_GE(byDispersion[i].end - byDispersion[i].start + 1e-9, 0.1);
        if (i > 0) {
            EXPECT_GT(byDispersion[i].start, byDispersion[i - 1].end) << "no sample in two fixations";
        }
    }
}

TEST(FixationFilter, KeepsTheSamplesOfTheRunUnderWay) {
    FixationFilter filter({});
    for (int i = 0; i < 30; ++i) filter.add(i / kRate, direction(0, 0));
    EXPECT_EQ(filter.oldestNeeded(), 0u) << "the fixation under way holds every sample";
    filter.add(30 / kRate, std::nullopt);
    // Sample 30 has no gaze and ends the run, so nothing up to it is needed and the answer is the
    // number of the sample to come next.
    EXPECT_EQ(filter.oldestNeeded(), 31u);
}

}  // namespace
