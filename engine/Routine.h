#pragma once
// Resumable routines: C++20 coroutines started on a component and resumed by the world's frame.
//
//   Routine blink() { for (;;) { toggle(); co_await seconds(1.0); } }
//   RoutineHandle h = startRoutine(blink());   // runs at once up to the first wait
//
// Waits: nextFrame(), seconds(s) (scaled time), realSeconds(s), endOfFrame(), until(predicate), and
// co_await on a started routine's handle (resumes when it has ended). Every wait except endOfFrame()
// resumes no earlier than the next frame. A routine stepped by hand with stepToEnd() runs to its end
// within the call: no wait waits, and a routine it awaits is stepped to its end too.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

namespace detail {
struct RoutineState;
}

class Routine {
public:
    struct promise_type {
        detail::RoutineState* state = nullptr;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    void stepToEnd();   // runs a routine that was never started to its end, now
    bool done() const;  // true once it has run to its end

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle release() { return std::exchange(handle_, {}); }

    Handle handle_;
};

// A started routine. Copies refer to the same routine; awaiting one waits until it has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;

    bool done() const;  // ended, stopped, or never started
    void stepToEnd();   // runs it to its end within this call, without waiting

    bool await_ready() const { return done(); }
    bool await_suspend(Routine::Handle waiter);
    void await_resume() const {}

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> state) : state_(std::move(state)) {}

    std::shared_ptr<detail::RoutineState> state_;
};

namespace detail {

enum class WaitKind { None, NextFrame, ScaledTime, RealTime, EndOfFrame, Until, Routine };

struct Wait {
    Wait() = default;
    explicit Wait(WaitKind k, double s = 0.0, std::function<bool()> p = {})
        : kind(k), seconds(s), predicate(std::move(p)) {}

    WaitKind kind = WaitKind::None;
    double seconds = 0.0;
    std::function<bool()> predicate;

    bool await_ready() const { return false; }
    bool await_suspend(Routine::Handle waiter);  // false when stepping by hand: go straight on
    void await_resume() const {}
};

}  // namespace detail

inline detail::Wait nextFrame() { return detail::Wait(detail::WaitKind::NextFrame); }              // the next frame
inline detail::Wait seconds(double s) { return detail::Wait(detail::WaitKind::ScaledTime, s); }    // scaled time
inline detail::Wait realSeconds(double s) { return detail::Wait(detail::WaitKind::RealTime, s); }  // real time
inline detail::Wait endOfFrame() { return detail::Wait(detail::WaitKind::EndOfFrame); }            // this frame's end
inline detail::Wait until(std::function<bool()> predicate) {                                       // checked each frame
    return detail::Wait(detail::WaitKind::Until, 0.0, std::move(predicate));
}

}  // namespace engine
