/*
 * Checks the filter chain on the listener's object and which listener hears the scene. Pumping the
 * test device runs the audioFilter() of the components beside the listener on the mixer thread,
 * while the test adds, disables or destroys components on its own thread. Small filter components
 * change the samples, throw, or report to a Probe, so the pumped block, the probe's counters and
 * the captured log show what ran. One test keeps a second thread pumping while the listener or its
 * filter is removed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>

#include "tests/audio/AudioTestWorld.h"

using namespace audiotest;

namespace {

// Adds, then multiplies, so that the order of two steps shows in the result.
struct AddStep : Component {
    float amount = 1.0f;
    void audioFilter(std::span<float> samples, int) override {
        for (float& s : samples) s += amount;
    }
};

struct ScaleStep : Component {
    float factor = 2.0f;
    void audioFilter(std::span<float> samples, int) override {
        for (float& s : samples) s *= factor;
    }
};

// Fails on each call, so two pumped blocks give two failures for one expected log line.
struct ThrowingStep : Component {
    void audioFilter(std::span<float>, int) override { throw std::runtime_error("no room on the disk"); }
};

// What a filter step saw, kept outside it so that it can be read after the step is gone.
struct Probe {
    // Atomic because the mixer thread writes the counters while the test thread reads them.
    std::atomic<int> calls{0};
    std::atomic<int> callsAfterFree{0};
    std::atomic<bool> freed{false};
};

// The probe must be set before the first block and must outlive the step, because both the filter
// and the destructor go through the pointer.
struct ProbeStep : Component {
    Probe* probe = nullptr;
    ~ProbeStep() override { probe->freed = true; }
    void audioFilter(std::span<float>, int) override {
        // Counts a call that comes after the destructor has run; the test expects none.
        if (probe->freed) ++probe->callsAfterFree;
        ++probe->calls;
    }
};

// Blocks pumped so far, for a test to wait on.
class BlockCounter {
public:
    void add() {
        std::lock_guard lock(mutex_);
        ++count_;
        changed_.notify_all();
    }
    int count() {
        std::lock_guard lock(mutex_);
        return count_;
    }
    // Blocks until the total reaches the given count, and returns at once if it already has. The
    // condition is checked under the mutex, so an add() between the check and the wait is not
    // missed.
    void waitFor(int count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return count_ >= count; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int count_ = 0;
};

}  // namespace

TEST(ListenerTest, FilterStepsRunInComponentOrderEachOnThePreviousOneOutput) {
    AudioTestWorld t;
    SceneObject& ear = t.listener();
    ear.addComponent<AddStep>();  // 0 + 1
    ScaleStep& tenfold = ear.addComponent<ScaleStep>();
    tenfold.factor = 10.0f;
    tenfold.setEnabled(false);      // skipped
    ear.addComponent<ScaleStep>();  // x 2
    BlockRecorder& heard = ear.addComponent<BlockRecorder>();
    BlockRecorder& elsewhere = t.world.scene().createObject("Elsewhere").addComponent<BlockRecorder>();

    // No source exists, so the chain starts from zeros: (0 + 1) x 2 = 2. In the opposite order it
    // would give 0 x 2 + 1 = 1.
    std::vector<float> block = t.device.pump();
    ASSERT_EQ(heard.blocks.size(), 1u);
    EXPECT_EQ(heard.blocks[0], std::vector<float>(2048, 2.0f));
    EXPECT_EQ(block, heard.blocks[0]);
    EXPECT_TRUE(elsewhere.blocks.empty());

    tenfold.setEnabled(true);  // (0 + 1) x 10 x 2
    // No world step is needed: the next block already includes the enabled step.
    EXPECT_EQ(t.device.pump().front(), 20.0f);
    // Added after the recorder and both scale steps, so it is not multiplied: 20 + 0.5.
    ear.addComponent<AddStep>().amount = 0.5f;  // joins at the end of the chain
    EXPECT_EQ(t.device.pump().front(), 20.5f);
}

TEST(ListenerTest, AFilterStepThatLeavesWhileBlocksArePumpedIsNeverCalledAfterItIsFreed) {
    struct Case {
        const char* name;
        std::function<void(AudioTestWorld&, SceneObject& ear, ProbeStep& step)> remove;
    };
    const Case cases[] = {
        {"destroy the listener object now",
         [](AudioTestWorld& t, SceneObject& ear, ProbeStep&) { t.world.scene().destroyImmediate(ear); }},
        {"destroy the listener object at the end of the frame",
         [](AudioTestWorld& t, SceneObject& ear, ProbeStep&) {
             t.world.scene().destroy(ear);
             t.world.step(0.02);
         }},
        {"destroy the filter component alone",
         [](AudioTestWorld& t, SceneObject&, ProbeStep& step) { t.world.scene().destroyImmediate(step); }},
        {"destroy the parent of the listener object",
         [](AudioTestWorld& t, SceneObject& ear, ProbeStep&) { t.world.scene().destroyImmediate(*ear.parent()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the world so that it is destroyed after it; a ProbeStep still alive at
        // teardown writes to the probe.
        Probe probe;
        AudioTestWorld t;
        // The listener object gets a parent so that the last case can remove it through that
        // parent.
        SceneObject& room = t.world.scene().createObject("Room");
        SceneObject& ear = t.world.scene().createObject("Ear", &room);
        ear.addComponent<AudioListener>();
        ProbeStep& step = ear.addComponent<ProbeStep>();
        step.probe = &probe;
        t.source(AudioClip::sine(440.0, 10.0, 0.5f));
        t.world.step(0.02);

        t.device.pump();
        ASSERT_EQ(probe.calls, 1);  // the step is in the chain

        // Declared before the thread that uses it: the jthread joins in its destructor, before the
        // counter goes.
        BlockCounter pumped;
        std::jthread pump([&](const std::stop_token& stop) {
            while (!stop.stop_requested()) {
                t.device.pump();
                pumped.add();
            }
        });
        // Without this wait the removal could happen before the thread had pumped anything, and
        // nothing would overlap.
        pumped.waitFor(1);  // the mixer thread is calling the step block after block
        c.remove(t, ear, step);
        // Read once the removal has returned; from here on the count must not move.
        const int callsWhenRemoved = probe.calls;
        // Two, because one block may already be under way when the count is read. With a count of
        // 5, block 6 may have begun before the removal, but block 7 begins after it.
        pumped.waitFor(pumped.count() + 2);  // at least one whole block mixed after the removal
        pump.request_stop();
        // Joined before the checks, so the probe is final and nothing pumps while the world is
        // torn down.
        pump.join();

        EXPECT_TRUE(probe.freed);
        EXPECT_EQ(probe.callsAfterFree, 0);
        EXPECT_EQ(probe.calls, callsWhenRemoved);
    }
}

TEST(ListenerTest, AFailingFilterStepIsLoggedOnceOnTheMainThreadAndTheMixGoesOn) {
    AudioTestWorld t;
    // The logged error below starts with the name registered here.
    t.world.types().add<ThrowingStep>("ThrowingStep");
    SceneObject& ear = t.listener();
    ear.addComponent<ThrowingStep>();
    ear.addComponent<AddStep>();
    // The throwing step adds nothing and the AddStep after it still runs: 0 + 1.
    EXPECT_EQ(t.device.pump().front(), 1.0f);
    EXPECT_EQ(t.device.pump().front(), 1.0f);
    EXPECT_TRUE(t.log.texts().empty());  // nothing is logged from the mixer thread
    // The failure kept from the mixer thread is logged during a frame; a second step shows that it
    // is not logged again.
    t.world.step(0.02);
    t.world.step(0.02);
    EXPECT_EQ(t.log.texts(LogLevel::Error),
              std::vector<std::string>{"ThrowingStep.audioFilter() on \"Ear\" failed: no room on the disk"});
}

TEST(ListenerTest, OneListenerHearsTheSceneASecondIsIgnoredUntilTheFirstGoesAndNoneIsSilence) {
    AudioTestWorld t;
    t.source(constantClip(44100, 0.5f));
    t.world.step(0.02);
    EXPECT_TRUE(silent(t.device.pump()));  // playing, but nobody listens

    SceneObject& first = t.listener();
    BlockRecorder& firstHeard = first.addComponent<BlockRecorder>();
    SceneObject& second = t.world.scene().createObject("Second");
    second.addComponent<AudioListener>();
    BlockRecorder& secondHeard = second.addComponent<BlockRecorder>();
    // The warning comes as soon as the second listener is added, without a step.
    EXPECT_EQ(t.log.texts(LogLevel::Warning),
              std::vector<std::string>{
                  "The audio listener on \"Second\" is ignored: the one on \"Ear\" hears the scene"});

    EXPECT_FALSE(silent(t.device.pump()));
    EXPECT_EQ(firstHeard.blocks.size(), 1u);
    EXPECT_TRUE(secondHeard.blocks.empty());

    // The second listener takes over although it was ignored when added, and the very next block
    // goes through its chain.
    first.getComponent<AudioListener>()->setEnabled(false);
    t.device.pump();
    EXPECT_EQ(firstHeard.blocks.size(), 1u);
    EXPECT_EQ(secondHeard.blocks.size(), 1u);
}

TEST(ListenerTest, ASystemMadeAfterTheSceneFindsItsListener) {
    World world({.consoleLog = false});
    SceneObject& ear = world.scene().createObject("Ear");
    ear.addComponent<AudioListener>();
    BlockRecorder& heard = ear.addComponent<BlockRecorder>();
    auto device = std::make_unique<TestAudioDevice>();
    // Taken before the move: the system then owns the device, but the object stays at the same
    // address.
    TestAudioDevice& pumped = *device;
    AudioSystem audio(world, std::move(device));
    pumped.pump();
    EXPECT_EQ(heard.blocks.size(), 1u);
}
