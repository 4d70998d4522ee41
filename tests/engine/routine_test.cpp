/*
 * Checks coroutines that run on a component and are resumed by the frames of a World.
 * startRoutine() runs the body up to its first wait, and each world.step() then resumes those
 * whose wait is over: scaled or real time, next frame, end of frame, a predicate or another
 * routine. Flags and the shared event list show when a body went on. Other tests cover
 * stepToEnd(), which runs through waits without frames, and how routines end by being stopped, by
 * deactivation or by an exception.
 */
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Adds nothing of its own; the tests need a component to start routines on.
struct Host : Component {};

struct RoutineTest : ::testing::Test {
    World world{{.consoleLog = false}};
    // Declared after `world` because its initializer uses it, and members are initialized in order
    // of declaration.
    Host& host = world.scene().createObject("Host").addComponent<Host>();
    std::vector<std::string> events;

    // Steps frames of `dt` until `done`, returning the world time of the frame that saw it happen.
    double timeWhen(const bool& done, double dt, int maxFrames = 1000) {
        for (int i = 0; i < maxFrames && !done; ++i) world.step(dt);
        return done ? world.time().time() : -1.0;
    }
};

// The flag is held by reference across the wait, so it must live as long as the routine may still
// resume.
Routine waitScaled(double s, bool& done) {
    co_await seconds(s);
    done = true;
}

Routine waitReal(double s, bool& done) {
    co_await realSeconds(s);
    done = true;
}

}  // namespace

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    bool done = false;
    // Captures nothing and takes its references as parameters. Parameters are kept in the
    // coroutine's own frame, while captures stay in the lambda object, which would have to outlive
    // the routine.
    auto body = [](bool& flag, std::vector<std::string>& ev) -> Routine {
        ev.push_back("before");
        co_await nextFrame();
        flag = true;
    };
    host.startRoutine(body(done, events));
    EXPECT_EQ(events, std::vector<std::string>{"before"});
    EXPECT_FALSE(done);
    world.step(0.1);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, ScaledWaitResumesAtTheFirstFrameWhoseTimeReachesTheEnd) {
    struct Case {
        const char* name;
        double startAfter;  // seconds stepped before the wait starts
        double dt;
        double expected;  // world time of the resuming frame
    };
    // With steps of 0.3 the time 0.9 falls short, so the wait ends at 1.2. Ten steps of 0.1 add up
    // to slightly less than 1 in floating point and must still count as having reached it, instead
    // of costing an eleventh frame.
    const Case cases[] = {
        {"frames that land on the end", 0.0, 0.25, 1.0},
        {"frames that step over it", 0.0, 0.3, 1.2},
        {"tenths that sum just below 1", 0.0, 0.1, 1.0},
        {"started mid-visit", 0.5, 0.25, 1.5},
        {"one long frame", 0.0, 5.0, 5.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A world of its own for each case, so that time starts at 0.
        World w({.consoleLog = false});
        Host& h = w.scene().createObject("Host").addComponent<Host>();
        // The small margin keeps rounding in the sum from adding one step too many. For 0.5 in
        // steps of 0.25 it runs twice.
        for (double t = 0.0; t + 1e-12 < c.startAfter; t += c.dt) w.step(c.dt);
        bool done = false;
        h.startRoutine(waitScaled(1.0, done));
        double resumedAt = -1.0;
        // The limit makes a wait that never ends show up as -1 instead of hanging the test.
        for (int i = 0; i < 100 && !done; ++i) {
            w.step(c.dt);
            if (done) resumedAt = w.time().time();
        }
        EXPECT_NEAR(resumedAt, c.expected, 1e-9);
    }
}

TEST_F(RoutineTest, ZeroSecondWaitStillWaitsForTheNextFrame) {
    bool done = false;
    host.startRoutine(waitScaled(0.0, done));
    EXPECT_FALSE(done);
    world.step(0.01);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScaleAndRealWaitsDoNot) {
    bool scaled = false;
    bool real = false;
    host.startRoutine(waitScaled(1.0, scaled));
    host.startRoutine(waitReal(1.0, real));
    // Set after both waits have begun, so it has to affect waits already under way. Ten steps of
    // 0.25 give 2.5 unscaled seconds while scaled time stays at 0.
    world.time().setTimeScale(0.0);
    for (int i = 0; i < 10; ++i) world.step(0.25);
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
    EXPECT_EQ(world.time().time(), 0.0);
    EXPECT_DOUBLE_EQ(world.time().unscaledTime(), 2.5);
}

TEST_F(RoutineTest, RealWaitsFollowRealTimeWhenItDiffersFromFrameTime) {
    bool real = false;
    host.startRoutine(waitReal(1.0, real));
    // The second argument is the real time that passed. Two steps make 1.0 of frame time but only
    // 0.2 of real time; the third brings the real time to 1.0.
    world.step(0.5, 0.1);
    world.step(0.5, 0.1);
    EXPECT_FALSE(real);
    world.step(0.1, 0.8);
    EXPECT_TRUE(real);
}

TEST_F(RoutineTest, CaptureFrameRateFixesTheFrameTime) {
    world.time().setCaptureFramerate(30);
    // The frame time is 1/30 whatever is passed here, while the real clock still moves on by 0.5.
    world.step(0.5);
    EXPECT_DOUBLE_EQ(world.time().deltaTime(), 1.0 / 30);
    EXPECT_DOUBLE_EQ(world.time().realtimeSinceStartup(), 0.5);
}

TEST_F(RoutineTest, EndOfFrameWaitResumesAfterTheFramesOtherSteps) {
    struct Late : Component {
        std::vector<std::string>* ev = nullptr;
        void lateFrame() override { ev->push_back("lateFrame"); }
    };
    // `ev` must be set before the first step, as lateFrame() uses it without a check.
    world.scene().createObject("Late").addComponent<Late>().ev = &events;
    auto body = [](std::vector<std::string>& ev) -> Routine {
        co_await endOfFrame();
        ev.push_back("end of frame 1");
        co_await endOfFrame();
        ev.push_back("end of frame 2");
    };
    // Runs one frame ahead and drops its entry, so the record begins with the routine's first
    // frame.
    world.step(0.1);
    events.clear();
    // The second wait begins at the end of a frame, and it must last until the end of the next one
    // instead of being met at once.
    host.startRoutine(body(events));
    world.step(0.1);
    world.step(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"lateFrame", "end of frame 1", "lateFrame", "end of frame 2"}));
}

TEST_F(RoutineTest, UntilWaitsForItsPredicate) {
    bool open = false;
    bool done = false;
    auto body = [](bool& gate, bool& flag) -> Routine {
        // The gate is captured by reference so that the predicate sees it change. Opening it does
        // not resume the routine by itself; the next step does.
        co_await until([&gate] { return gate; });
        flag = true;
    };
    host.startRoutine(body(open, done));
    world.step(0.1);
    world.step(0.1);
    EXPECT_FALSE(done);
    open = true;
    world.step(0.1);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, AwaitingAStartedRoutineResumesInTheFrameItEnds) {
    auto child = [](std::vector<std::string>& ev) -> Routine {
        co_await seconds(1.0);
        ev.push_back("child done");
    };
    // Captures `host` and `child` by reference, which works because this lambda is a local that
    // outlives the routine.
    auto parent = [&](std::vector<std::string>& ev) -> Routine {
        RoutineHandle h = host.startRoutine(child(ev));
        co_await h;
        ev.push_back("parent done");
    };
    host.startRoutine(parent(events));
    world.step(0.5);
    EXPECT_TRUE(events.empty());
    // The child's second is up in this step, and the parent goes on in the same step, not one
    // frame later.
    world.step(0.5);
    EXPECT_EQ(events, (std::vector<std::string>{"child done", "parent done"}));
}

TEST_F(RoutineTest, StepToEndRunsNestedRoutinesToTheirEndWithinOneCall) {
    auto inner = [](std::vector<std::string>& ev) -> Routine {
        co_await seconds(10.0);
        ev.push_back("inner");
        co_await realSeconds(10.0);
    };
    auto outer = [&](std::vector<std::string>& ev) -> Routine {
        co_await nextFrame();
        co_await host.startRoutine(inner(ev));
        co_await until([] { return false; });
        co_await endOfFrame();
        ev.push_back("outer");
    };
    // Never started on a component: stepToEnd() alone drives it, going through the nested routine
    // and even past a predicate that is always false. No frame is counted, so the 10 second waits
    // are skipped, not played out.
    Routine r = outer(events);
    r.stepToEnd();
    EXPECT_EQ(events, (std::vector<std::string>{"inner", "outer"}));
    EXPECT_EQ(world.routines().runningCount(), 0u);
    EXPECT_EQ(world.time().frameCount(), 0u);
}

TEST_F(RoutineTest, StepToEndOfAStartedRoutineFinishesIt) {
    bool done = false;
    RoutineHandle h = host.startRoutine(waitScaled(100.0, done));
    // The handle finishes a routine that the world already holds, and after the next step the
    // world no longer counts it as running.
    h.stepToEnd();
    EXPECT_TRUE(done);
    EXPECT_TRUE(h.done());
    world.step(0.1);
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, StoppedRoutineNeverResumes) {
    bool done = false;
    RoutineHandle h = host.startRoutine(waitScaled(0.1, done));
    host.stopRoutine(h);
    // Goes well past the 0.1 second wait, so a routine that was still alive would have set the
    // flag.
    world.step(1.0);
    EXPECT_FALSE(done);
    EXPECT_TRUE(h.done());
}

TEST_F(RoutineTest, RoutineThatStopsItsOwnObjectEndsCleanly) {
    auto body = [&]() -> Routine {
        co_await nextFrame();
        // Deactivating the object ends its routines, but the one now running is not cut off in the
        // middle. It goes on to its next wait, which is why the first note appears and the second
        // does not.
        host.object().setActive(false);
        events.push_back("after deactivation");
        co_await nextFrame();
        events.push_back("never");
    };
    host.startRoutine(body());
    world.step(0.1);
    world.step(0.1);
    EXPECT_EQ(events, std::vector<std::string>{"after deactivation"});
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, ExceptionInARoutineIsLoggedWithItsOwner) {
    LogCapture log(world.log());
    auto body = []() -> Routine {
        co_await nextFrame();
        throw std::runtime_error("bad step");
    };
    // Registers the type under the name that the message is expected to give for the component.
    world.types().add<Host>("Host");
    host.startRoutine(body());
    // The exception must not come out of step(); it ends up as one error in the log.
    world.step(0.1);
    EXPECT_EQ(log.texts(LogLevel::Error), std::vector<std::string>{"a routine of Host on \"Host\" failed: bad step"});
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefusedWithAnError) {
    LogCapture log(world.log());
    world.types().add<Host>("Host");
    host.object().setActive(false);
    bool done = false;
    // A refused start still returns a handle, and it already reads as done, so a caller that
    // checks it does not wait for something that never ran.
    RoutineHandle h = host.startRoutine(waitScaled(0.0, done));
    EXPECT_TRUE(h.done());
    EXPECT_EQ(log.texts(LogLevel::Error).size(), 1u);
}
