#pragma once
// Fixations in a stream of gaze directions, one sample a frame, found as the gaze goes:
//
//   I-DT (dispersion threshold, the default): a fixation is a run of samples at least `minimumSeconds`
//   long whose dispersion stays within `dispersionDegrees`; the run grows while the next sample keeps it
//   within. Dispersion is (max x - min x) + (max y - min y) of the samples' horizontal and vertical angles,
//   in degrees, measured about the run's first direction.
//   I-VT (velocity threshold): a fixation is a run of samples joined by turns slower than
//   `velocityDegreesPerSecond` (the angle between two samples over the time between them), kept when it
//   lasts at least `minimumSeconds`.
//
// A fixation lasts from its first sample's time to its last's. A sample without a direction (no gaze
// that frame) ends the run under way, as a turn too fast or too wide does.

#include <cstdint>
#include <deque>
#include <optional>

#include "engine/MathTypes.h"

namespace study {

enum class FixationMethod { Dispersion, Velocity };

struct FixationSettings {
    static constexpr double kDefaultDispersionDegrees = 1.0;
    static constexpr double kDefaultMinimumSeconds = 0.100;
    static constexpr double kDefaultVelocityDegreesPerSecond = 30.0;
    static constexpr double kMaxDispersionDegrees = 90.0;
    static constexpr double kMaxMinimumSeconds = 10.0;
    static constexpr double kMaxVelocityDegreesPerSecond = 10000.0;

    FixationMethod method = FixationMethod::Dispersion;
    double dispersionDegrees = kDefaultDispersionDegrees;                // I-DT: the widest spread of a fixation
    double minimumSeconds = kDefaultMinimumSeconds;                      // both: the shortest fixation
    double velocityDegreesPerSecond = kDefaultVelocityDegreesPerSecond;  // I-VT: the fastest turn within one
};

const char* methodName(FixationMethod method);  // "I-DT" or "I-VT", as fixations.csv names it

struct Fixation {
    std::uint64_t first = 0;  // the index of its first sample, counting every sample given from 0
    std::uint64_t last = 0;   // of its last
    double start = 0.0;       // their times
    double end = 0.0;
    engine::Vec3 direction{0.0f, 0.0f, 1.0f};  // the mean of its directions, unit length
    double dispersionDegrees = 0.0;            // as I-DT measures it, whichever method found it
};

class FixationFilter {
public:
    explicit FixationFilter(const FixationSettings& settings) : settings_(settings) {}

    // The next sample: its time and its unit direction, none for a frame without gaze; the fixation that
    // ended before it, if one did.
    std::optional<Fixation> add(double time, std::optional<engine::Vec3> direction);
    std::optional<Fixation> end();       // the fixation under way, if it is one; the stream starts again
    std::uint64_t oldestNeeded() const;  // samples before this index belong to no fixation still to come

private:
    struct Sample {
        std::uint64_t index;
        double time;
        glm::dvec3 direction;
    };

    struct Spread {
        double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
        double degrees() const { return (maxX - minX) + (maxY - minY); }
    };

    std::optional<Fixation> addDispersion(const Sample& sample);
    std::optional<Fixation> addVelocity(const Sample& sample);
    void begin(const Sample& sample);               // a new run of that one sample
    bool longEnough() const;                        // the run spans the minimum duration
    Spread spreadWith(const Sample& sample) const;  // the run's spread were the sample in it
    void remeasure();                               // the spread of the run about its new first sample
    std::optional<Fixation> close();                // the run as a fixation when it is one; the run cleared

    FixationSettings settings_;
    std::uint64_t next_ = 0;
    std::deque<Sample> run_;
    bool fixating_ = false;  // I-DT: the run is a fixation that may still grow
    glm::dvec3 forward_{0.0, 0.0, 1.0}, right_{1.0, 0.0, 0.0}, up_{0.0, 1.0, 0.0};  // about the run's first sample
    Spread spread_;
};

}  // namespace study
