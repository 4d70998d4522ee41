#include "engine/Time.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {

namespace {

// NaN and negative times count as 0 s.
double bounded(double seconds, double most) { return seconds > 0.0 ? std::min(seconds, most) : 0.0; }

}  // namespace

void Time::advance(double frameSeconds, double realSeconds) {
    unscaledDeltaTime_ = captureFramerate_ > 0 ? 1.0 / captureFramerate_ : bounded(frameSeconds, kMaximumFrameTime);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    realTime_ += realSeconds;
    ++frameCount_;
}

int Time::dueFixedSteps() {
    // Counting whole steps keeps the schedule free of drift over long visits.
    int due = 0;
    while (due < kMaximumFixedStepsPerFrame && static_cast<double>(fixedSteps_ + 1) * kFixedDeltaTime <= time_ + 1e-9) {
        ++fixedSteps_;
        ++due;
    }
    if (due == kMaximumFixedStepsPerFrame) {
        // A scaled frame beyond the cap: the schedule resumes from now rather than catching up for ever.
        constexpr double kLastCountable = 0x1p63;
        const double reached = std::floor((time_ + 1e-9) / kFixedDeltaTime);
        fixedSteps_ = std::max(fixedSteps_, static_cast<uint64_t>(std::min(reached, kLastCountable)));
    }
    return due;
}

double Time::liveFrameTime(double elapsedSeconds) { return bounded(elapsedSeconds, kMaximumLiveFrameTime); }

double SteadyClock::now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace engine
