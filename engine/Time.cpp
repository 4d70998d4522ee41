#include "engine/Time.h"

#include <chrono>

namespace engine {

void Time::advance(double frameSeconds, double realSeconds) {
    unscaledDeltaTime_ = captureFramerate_ > 0 ? 1.0 / captureFramerate_ : frameSeconds;
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    realTime_ += realSeconds;
    ++frameCount_;
}

int Time::dueFixedSteps() {
    // Counting whole steps keeps the schedule free of drift over long visits.
    int due = 0;
    while (static_cast<double>(fixedSteps_ + 1) * kFixedDeltaTime <= time_ + 1e-9) {
        ++fixedSteps_;
        ++due;
    }
    return due;
}

double SteadyClock::now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace engine
