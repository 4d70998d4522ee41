#pragma once
// Keeps the world's running routines and resumes them at their points of the frame.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class Component;
class SceneObject;
class Time;
class Log;

class RoutineScheduler {
public:
    RoutineScheduler(const Time& time, Log& log) : time_(time), log_(log) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle start(Routine routine, Component& owner);  // runs it now up to its first wait
    void resumeFrameWaits();       // frame step 6: next-frame, timed and predicate waits that are due
    void resumeEndOfFrameWaits();  // frame step 10: end-of-frame waits
    void stop(const RoutineHandle& handle);
    void stopOwnedBy(const Component& owner);
    void stopOnObject(const SceneObject& object);
    size_t runningCount() const;  // routines started and not yet ended

private:
    friend struct detail::Wait;
    friend class RoutineHandle;

    bool isDue(const detail::RoutineState& state, bool endOfFramePass) const;
    void resumePass(bool endOfFramePass);
    void resume(detail::RoutineState& state);
    void finish(detail::RoutineState& state);
    void collectFinished();

    const Time& time_;
    Log& log_;
    std::vector<std::shared_ptr<detail::RoutineState>> routines_;
    uint64_t pass_ = 0;
};

}  // namespace engine
