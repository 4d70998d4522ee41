/*
 * Turns a stream of timed gaze directions into fixations by growing one run of samples and cutting
 * it when the next sample breaks the method's rule. add() numbers and normalises the sample, then
 * hands it to the dispersion or the velocity branch; both work on the same run, spread and axes,
 * and end a run through close(). A fixation is thus reported only by the sample that ends it, or
 * by end(), which the caller needs for the last one.
 */
#include "study/FixationFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace study {

namespace {

// Frame times summed in binary fall a hair short of decimal minimums: three 1/30 s frames are 0.1 s.
constexpr double kFixationTimeTolerance = 1e-9;

double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

double degreesBetween(const glm::dvec3& a, const glm::dvec3& b) {
    // atan2 of the cross and dot products stays accurate for the tiny turns between neighbouring
    // frames, where acos of a value near 1 loses its digits.
    return degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
}

}  // namespace

const char* methodName(FixationMethod method) { return method == FixationMethod::Dispersion ? "I-DT" : "I-VT"; }

std::optional<Fixation> FixationFilter::add(double time, std::optional<engine::Vec3> direction) {
    const std::uint64_t index = next_++;
    // A missing direction becomes the zero vector and fails the length test below, as NaN does.
    // Its index is used up all the same.
    const glm::dvec3 d = direction ? glm::dvec3(*direction) : glm::dvec3(0.0);
    const double length = glm::length(d);
    if (!std::isfinite(length) || length < 1e-6) return close();
    const Sample sample{index, time, d / length};
    return settings_.method == FixationMethod::Dispersion ? addDispersion(sample) : addVelocity(sample);
}

std::optional<Fixation> FixationFilter::end() { return close(); }

std::uint64_t FixationFilter::oldestNeeded() const { return run_.empty() ? next_ : run_.front().index; }

std::optional<Fixation> FixationFilter::addDispersion(const Sample& sample) {
    if (run_.empty()) {
        begin(sample);
        return std::nullopt;
    }
    const Spread wider = spreadWith(sample);
    if (fixating_ && wider.degrees() > settings_.dispersionDegrees) {
        std::optional<Fixation> ended = close();
        begin(sample);
        return ended;
    }
    run_.push_back(sample);
    spread_ = wider;
    // Not yet a fixation: the oldest samples go until the run that spans the minimum is narrow enough.
    while (!fixating_ && longEnough()) {
        if (spread_.degrees() <= settings_.dispersionDegrees) {
            fixating_ = true;
        } else {
            // A new first sample moves the axes, so the whole spread is measured again.
            run_.pop_front();
            remeasure();
        }
    }
    return std::nullopt;
}

std::optional<Fixation> FixationFilter::addVelocity(const Sample& sample) {
    if (!run_.empty()) {
        const Sample& previous = run_.back();
        const double seconds = sample.time - previous.time;
        const double turn = degreesBetween(previous.direction, sample.direction);
        // Without time between two samples there is no rate, so only an unchanged direction joins.
        // At 30 degrees per second and 1/60 s frames a turn must stay below 0.5 degrees.
        if (seconds > 0.0 ? turn / seconds < settings_.velocityDegreesPerSecond : turn == 0.0) {
            spread_ = spreadWith(sample);
            run_.push_back(sample);
            return std::nullopt;
        }
    }
    std::optional<Fixation> ended = close();
    begin(sample);
    return ended;
}

void FixationFilter::begin(const Sample& sample) {
    run_.assign(1, sample);
    fixating_ = false;
    remeasure();
}

bool FixationFilter::longEnough() const {
    return !run_.empty() && run_.back().time - run_.front().time + kFixationTimeTolerance >= settings_.minimumSeconds;
}

FixationFilter::Spread FixationFilter::spreadWith(const Sample& sample) const {
    const double ahead = glm::dot(sample.direction, forward_);
    const double x = degrees(std::atan2(glm::dot(sample.direction, right_), ahead));
    const double y = degrees(std::atan2(glm::dot(sample.direction, up_), ahead));
    return {std::min(spread_.minX, x), std::max(spread_.maxX, x), std::min(spread_.minY, y), std::max(spread_.maxY, y)};
}

void FixationFilter::remeasure() {
    // Zeros are a true start: the first sample lies on forward_, so both its angles are 0.
    spread_ = {};
    if (run_.empty()) return;
    forward_ = run_.front().direction;
    // Straight up or down the world's up gives no horizontal: the world's forward stands in for it.
    const glm::dvec3 reference = std::abs(forward_.y) < 0.99 ? glm::dvec3(0.0, 1.0, 0.0) : glm::dvec3(0.0, 0.0, 1.0);
    right_ = glm::normalize(glm::cross(reference, forward_));
    up_ = glm::cross(forward_, right_);
    for (const Sample& sample : run_) spread_ = spreadWith(sample);
}

std::optional<Fixation> FixationFilter::close() {
    // I-VT keeps no mark of a run that became long enough, so its length is judged here, at the
    // run's end.
    const bool fixation = settings_.method == FixationMethod::Dispersion ? fixating_ && longEnough() : longEnough();
    std::optional<Fixation> found;
    if (fixation) {
        glm::dvec3 sum(0.0);
        for (const Sample& sample : run_) sum += sample.direction;
        found = Fixation{.first = run_.front().index,
                         .last = run_.back().index,
                         .start = run_.front().time,
                         .end = run_.back().time,
                         .direction = engine::Vec3(glm::normalize(sum)),
                         .dispersionDegrees = spread_.degrees()};
    }
    // next_ is not reset, even at end(): a caller that numbers samples alongside must go on
    // counting too.
    run_.clear();
    fixating_ = false;
    return found;
}

}  // namespace study
