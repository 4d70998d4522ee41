/*
 * Runs coroutines as routines: a scheduler resumes each one when the wait it last reached is due,
 * or a caller drives one straight to its end. A co_await stores the wait, the frame and the pass
 * in the routine's shared state, and the resume passes read them back to decide who goes on. A
 * scheduled routine that runs out or is stopped goes through finish(), which logs an escaped
 * exception, destroys the coroutine frame and resumes the routines waiting on it. Finished entries
 * stay in the scheduler's list until the end of a pass.
 */
#include "engine/Routine.h"

#include <algorithm>
#include <cassert>
#include <string>

#include <fmt/format.h>

#include "engine/Component.h"
#include "engine/EngineLogTexts.h"
#include "engine/Log.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace engine {

// Timed waits compare accumulated frame times; this absorbs the rounding of sums such as ten
// frames of 0.1 s, which would otherwise resume a 1 s wait one frame late.
constexpr double kTimeTolerance = 1e-9;

namespace detail {

// Shared by the scheduler's list and the handles, so a handle can still tell that the routine has
// ended after the list has dropped it.
struct RoutineState {
    Routine::Handle handle;
    RoutineScheduler* scheduler = nullptr;  // null for a routine stepped by hand without an owner
    Ref<Component> owner;
    // This address and the object's below are compared but not dereferenced, so they still match
    // when the Ref no longer gives the owner.
    const Component* ownerAddress = nullptr;
    const SceneObject* object = nullptr;
    Wait wait;
    double wakeAt = 0.0;
    uint64_t waitFrame = 0;
    uint64_t waitPass = 0;
    std::shared_ptr<RoutineState> awaited;
    // Weak because a waiter holds this state through awaited; strong pointers both ways would form
    // a cycle.
    std::vector<std::weak_ptr<RoutineState>> waiters;
    std::weak_ptr<RoutineState> self;
    bool finished = false;
    bool running = false;
    bool stopRequested = false;
    bool manual = false;

    ~RoutineState() {
        if (handle) handle.destroy();
    }
};

}  // namespace detail

using detail::RoutineState;
using detail::Wait;
using detail::WaitKind;

namespace {

// Clearing the handle keeps ~RoutineState() from destroying the same frame a second time.
void destroyFrame(RoutineState& state) {
    if (state.handle) {
        state.handle.destroy();
        state.handle = {};
    }
}

// Steps a routine to its end: every wait it reaches goes straight on (see Wait::await_suspend).
void runToEnd(RoutineState& state) {
    state.manual = true;
    while (state.handle && !state.handle.done() && !state.stopRequested) {
        // While this is set, stop() only notes the request and leaves the executing frame alone.
        state.running = true;
        state.handle.resume();
        state.running = false;
    }
}

std::string describeOwner(const RoutineState& state) {
    if (!state.owner) return log_texts::kRoutineWithoutOwner;
    return fmt::format(log_texts::kRoutineOwner, state.owner->type().name, state.owner->object().path());
}

}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // A coroutine handle does not free its frame by itself, so the one held so far must go
        // before it is overwritten.
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// A moved-from or released routine counts as done; asking an empty coroutine handle would be
// undefined.
bool Routine::done() const { return !handle_ || handle_.done(); }

void Routine::stepToEnd() {
    if (!handle_) return;
    // A state on the stack without a scheduler is enough, since a hand-stepped routine does not
    // suspend at its waits.
    RoutineState state;
    state.handle = release();
    state.handle.promise().state = &state;
    runToEnd(state);
    // The promise lives in the frame, so the error is copied out before the frame is destroyed. It
    // then reaches the caller, where a scheduled routine would have it logged.
    std::exception_ptr error = state.handle ? state.handle.promise().error : nullptr;
    destroyFrame(state);
    if (error) std::rethrow_exception(error);
}

bool RoutineHandle::done() const { return !state_ || state_->finished; }

void RoutineHandle::stepToEnd() {
    if (done()) return;
    runToEnd(*state_);
    if (state_->scheduler && !state_->running) state_->scheduler->finish(*state_);
}

// Returning false means the awaiting coroutine does not suspend: a hand-stepped one runs the
// awaited routine to its end here and carries on. Otherwise it registers as a waiter, and finish()
// of the awaited routine resumes it.
bool RoutineHandle::await_suspend(Routine::Handle waiter) {
    RoutineState& self = *waiter.promise().state;
    if (self.manual) {
        stepToEnd();
        return false;
    }
    assert(self.scheduler && "engine::RoutineHandle::await_suspend(): the awaiting routine has no scheduler");
    self.wait = Wait(WaitKind::Routine);
    self.awaited = state_;
    self.waitFrame = self.scheduler->time_.frameCount();
    self.waitPass = self.scheduler->pass_;
    state_->waiters.push_back(self.self);
    return true;
}

bool detail::Wait::await_suspend(Routine::Handle waiter) {
    RoutineState& self = *waiter.promise().state;
    if (self.manual) return false;
    assert(self.scheduler && "engine::Wait::await_suspend(): the routine has no scheduler");
    const Time& time = self.scheduler->time_;
    self.wait = std::move(*this);
    self.waitFrame = time.frameCount();
    self.waitPass = self.scheduler->pass_;
    // The due time is fixed when the wait begins: seconds(1.0) reached at time 3.2 is due once
    // time() reaches 4.2, less the tolerance.
    if (self.wait.kind == WaitKind::ScaledTime) self.wakeAt = time.time() + self.wait.seconds;
    if (self.wait.kind == WaitKind::RealTime) self.wakeAt = time.realtimeSinceStartup() + self.wait.seconds;
    return true;
}

RoutineScheduler::~RoutineScheduler() {
    // Handles can keep states alive after the scheduler is gone, so the frames are destroyed here.
    // No waiter is resumed.
    for (auto& state : routines_) destroyFrame(*state);
}

RoutineHandle RoutineScheduler::start(Routine routine, Component& owner) {
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.release();
    if (!state->handle) return RoutineHandle();
    state->handle.promise().state = state.get();
    state->scheduler = this;
    state->self = state;
    state->owner = Ref<Component>(owner);
    state->ownerAddress = &owner;
    state->object = &owner.object();
    // Listed before the first resume, so that a stop by owner or object made from the routine's
    // first stretch finds it.
    routines_.push_back(state);
    resume(*state);
    return RoutineHandle(state);
}

bool RoutineScheduler::isDue(const RoutineState& state, bool endOfFramePass) const {
    // A wait begun in this pass is not due in it, so a routine looping on endOfFrame() advances
    // one step per pass.
    if (state.finished || state.running || state.waitPass >= pass_) return false;
    // An object marked for destruction at the end of the frame no longer runs anything.
    if (state.owner && ComponentSteps::destroyPending(*state.owner)) return false;
    const WaitKind kind = state.wait.kind;
    if (endOfFramePass) return kind == WaitKind::EndOfFrame;
    // A wait begun in frame 10 is not due before frame 11, even if its time is over: seconds(0)
    // still waits a frame.
    if (kind == WaitKind::EndOfFrame || state.waitFrame >= time_.frameCount()) return false;
    switch (kind) {
        case WaitKind::NextFrame: return true;
        case WaitKind::ScaledTime: return time_.time() + kTimeTolerance >= state.wakeAt;
        case WaitKind::RealTime: return time_.realtimeSinceStartup() + kTimeTolerance >= state.wakeAt;
        case WaitKind::Until: return !state.wait.predicate || state.wait.predicate();
        case WaitKind::Routine: return !state.awaited || state.awaited->finished;
        default: return false;
    }
}

void RoutineScheduler::resumePass(bool endOfFramePass) {
    ++pass_;
    // Routines started during the pass are not in the snapshot; they wait for the next one.
    const auto snapshot = routines_;
    for (const auto& state : snapshot)
        if (isDue(*state, endOfFramePass)) resume(*state);
    collectFinished();
}

void RoutineScheduler::resumeFrameWaits() { resumePass(false); }

void RoutineScheduler::resumeEndOfFrameWaits() { resumePass(true); }

void RoutineScheduler::resume(RoutineState& state) {
    // Cleared before resuming, because the coroutine stores its next wait during resume();
    // clearing afterwards would wipe it.
    state.wait = {};
    state.awaited.reset();
    state.running = true;
    state.handle.resume();
    state.running = false;
    if (state.stopRequested || state.handle.done()) finish(state);
}

void RoutineScheduler::finish(RoutineState& state) {
    if (state.finished) return;
    // Set before waiters run, so a stop() or finish() they cause on this routine returns at once.
    state.finished = true;
    if (state.handle && state.handle.done() && state.handle.promise().error) {
        try {
            std::rethrow_exception(state.handle.promise().error);
        } catch (const std::exception& e) {
            log_.error(fmt::format(log_texts::kRoutineFailed, describeOwner(state), e.what()),
                       state.owner ? &state.owner->object() : nullptr);
        } catch (...) {
            log_.error(fmt::format(log_texts::kRoutineFailedUnknown, describeOwner(state)),
                       state.owner ? &state.owner->object() : nullptr);
        }
    }
    destroyFrame(state);
    // A routine that awaited this one goes on at once, in the same frame.
    for (auto& weakWaiter : state.waiters) {
        auto waiter = weakWaiter.lock();
        // The waiter may have been stopped or moved on to another wait since it registered, so it
        // must still be waiting for exactly this routine.
        if (waiter && !waiter->finished && !waiter->running && waiter->wait.kind == WaitKind::Routine &&
            waiter->awaited.get() == &state)
            resume(*waiter);
    }
    state.waiters.clear();
}

void RoutineScheduler::stop(const RoutineHandle& handle) {
    if (!handle.state_ || handle.state_->finished) return;
    RoutineState& state = *handle.state_;
    if (state.running) {
        state.stopRequested = true;  // the routine stops itself: end it once it suspends
        return;
    }
    finish(state);
}

void RoutineScheduler::stopOwnedBy(const Component& owner) {
    // Walks a copy, since ending a routine resumes its waiters, and those can start routines and
    // grow the list.
    for (auto& state : std::vector(routines_))
        if (state->ownerAddress == &owner) stop(RoutineHandle(state));
}

void RoutineScheduler::stopOnObject(const SceneObject& object) {
    for (auto& state : std::vector(routines_))
        if (state->object == &object) stop(RoutineHandle(state));
}

void RoutineScheduler::collectFinished() {
    std::erase_if(routines_, [](const auto& state) { return state->finished; });
}

size_t RoutineScheduler::runningCount() const {
    return static_cast<size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& s) { return !s->finished; }));
}

}  // namespace engine
