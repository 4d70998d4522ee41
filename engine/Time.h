#pragma once
// Scaled, unscaled and real time of the world, advanced once per frame.
//
// deltaTime = the frame's unscaled time x timeScale; the unscaled time is the frame's real (or
// scripted) time, or 1 / captureFramerate when a capture frame rate is set. A frame may last seconds (a
// 1 s frame is a 1 s frame) up to kMaximumFrameTime; a longer one counts as that long, and physics
// catches up at most kMaximumFixedStepsPerFrame steps in one frame, dropping the rest, so that no frame
// time makes a frame endless. A clock-timed frame longer than kMaximumLiveFrameTime is a stall (a
// dragged window, a swapped-out process) and counts as that long, as engines clamp a hitch.

#include <cstdint>

namespace engine {

class Time {
public:
    double time() const { return time_; }            // scaled seconds since start
    double deltaTime() const { return deltaTime_; }  // scaled seconds of this frame
    double unscaledTime() const { return unscaledTime_; }
    double unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double realtimeSinceStartup() const { return realTime_; }             // real seconds since start
    double timeSinceLevelLoad() const { return time_ - levelLoadTime_; }  // scaled, since the scene loaded
    double fixedDeltaTime() const { return kFixedDeltaTime; }             // the physics step
    uint64_t frameCount() const { return frameCount_; }                   // frames stepped so far

    double timeScale() const { return timeScale_; }
    void setTimeScale(double scale) { timeScale_ = scale < 0.0 ? 0.0 : scale; }
    int captureFramerate() const { return captureFramerate_; }  // 0: off
    void setCaptureFramerate(int fps) { captureFramerate_ = fps < 0 ? 0 : fps; }

    void advance(double frameSeconds, double realSeconds);  // the first step of a frame
    int dueFixedSteps();                                    // physics steps due, consumed; at most the cap
    void markLevelLoaded() { levelLoadTime_ = time_; }

    static double liveFrameTime(double elapsedSeconds);  // a clock's frame time, a stall clamped

    static constexpr double kFixedDeltaTime = 0.02;
    static constexpr double kMaximumFrameTime = 10.0;         // the longest frame, scaled or not
    static constexpr double kMaximumLiveFrameTime = 1.0 / 3;  // the longest clock-timed frame
    static constexpr int kMaximumFixedStepsPerFrame = 500;    // a maximal frame's worth of physics

private:
    double time_ = 0.0;
    double deltaTime_ = 0.0;
    double unscaledTime_ = 0.0;
    double unscaledDeltaTime_ = 0.0;
    double realTime_ = 0.0;
    double levelLoadTime_ = 0.0;
    double timeScale_ = 1.0;
    int captureFramerate_ = 0;
    uint64_t frameCount_ = 0;
    uint64_t fixedSteps_ = 0;
};

// The source of real time for a live world. Tests and the headless runner step the world with
// chosen frame times instead.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() = 0;  // seconds on a monotonic scale
};

class SteadyClock final : public Clock {
public:
    double now() override;
};

}  // namespace engine
