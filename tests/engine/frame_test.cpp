/*
 * Drives a World by hand, one step at a time, and compares what components receive with the exact
 * order expected. Probes write label.hook strings into the fixture's shared events list, so one
 * list shows the order within a component as well as between components. Tests clear that list
 * after the preparatory steps, because adding, starting and disabling components write to it too.
 * Two endless routines per probe show where resumptions fall between the hooks and what ends them.
 */
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Records each step of the frame under a label, and starts routines that record their resumption.
struct FrameProbe : Component {
    FrameProbe(std::vector<std::string>& e, std::string l) : events(&e), label(std::move(l)) {}
    std::vector<std::string>* events;
    std::string label;

    void note(const std::string& what) { events->push_back(label + "." + what); }
    void setUp() override { note("setUp"); }
    void enabled() override { note("enabled"); }
    void disabled() override { note("disabled"); }
    void start() override {
        note("start");
        // Both loops suspend before their first note, so the first frame records endOfFrame but no
        // routine; that one appears from the second frame on.
        startRoutine(nextFrameLoop());
        startRoutine(endOfFrameLoop());
    }
    void physicsStep() override { note("physicsStep"); }
    void frame() override { note("frame"); }
    void lateFrame() override { note("lateFrame"); }
    void gui() override { note("gui"); }
    void destroyed() override { note("destroyed"); }

    Routine nextFrameLoop() {
        for (;;) {
            co_await nextFrame();
            note("routine");
        }
    }
    Routine endOfFrameLoop() {
        for (;;) {
            co_await endOfFrame();
            note("endOfFrame");
        }
    }
};

struct Destroyer : Component {
    Ref<SceneObject> victim;
    void frame() override {
        if (victim) scene().destroy(*victim);
    }
};

// In its frame, once armed, switches another component on or off.
struct Switcher : Component {
    Component* target = nullptr;
    bool armed = false;
    bool to = true;
    void frame() override {
        // The target is read only when armed, so it may stay null until then; disarming afterwards
        // makes it a single switch.
        if (armed) target->setEnabled(to);
        armed = false;
    }
};

// Steps only after the frame: the walks that find its other hooks empty must still reach this one.
struct LateOnly : Component {
    int lateFrames = 0;
    void lateFrame() override { ++lateFrames; }
};

struct FrameTest : ::testing::Test {
    // Declared before the world and so destroyed after it: probes still alive at that point may
    // write here while the world is torn down.
    std::vector<std::string> events;
    World world{{.consoleLog = false}};

    FrameProbe& probe(SceneObject& object, std::string label) {
        return object.addComponent<FrameProbe>(events, std::move(label));
    }
};

}  // namespace

TEST_F(FrameTest, StepsRunInTheDocumentedOrder) {
    SceneObject& object = world.scene().createObject("A");
    // Adding a component to an active object wakes it at once, so the object is switched off first
    // to show that waking waits for activation.
    object.setActive(false);
    probe(object, "a");
    object.setActive(true);  // set-up and enable happen on activation
    EXPECT_EQ(events, (std::vector<std::string>{"a.setUp", "a.enabled"}));
    events.clear();

    world.step(0.02);  // one physics step is due
    // The due physics step is not in the list: the component has not started when physics runs,
    // and start comes only after it.
    EXPECT_EQ(events, (std::vector<std::string>{"a.start", "a.frame", "a.lateFrame", "a.gui", "a.endOfFrame"}));
    events.clear();

    world.step(0.02);
    // The loop that suspended on nextFrame in the first frame resumes here, between frame and
    // lateFrame.
    EXPECT_EQ(events, (std::vector<std::string>{"a.physicsStep", "a.frame", "a.routine", "a.lateFrame", "a.gui",
                                                "a.endOfFrame"}));
}

TEST_F(FrameTest, PhysicsStepsAsManyTimesAsAreDue) {
    SceneObject& object = world.scene().createObject("A");
    probe(object, "a");
    // Time is now 0.01, below the 0.02 step. The next call reaches 0.06 and passes 0.02, 0.04 and
    // 0.06; the last reaches 0.07, short of 0.08.
    world.step(0.01);  // starts the component
    events.clear();
    world.step(0.05);  // time 0.06: three steps of 0.02 are due
    EXPECT_EQ(std::count(events.begin(), events.end(), "a.physicsStep"), 3);
    events.clear();
    world.step(0.01);  // time 0.07: none
    EXPECT_EQ(std::count(events.begin(), events.end(), "a.physicsStep"), 0);
}

TEST_F(FrameTest, ComponentsStepInCreationOrderAndNewOnesWaitForTheNextFrame) {
    SceneObject& first = world.scene().createObject("First");
    SceneObject& second = world.scene().createObject("Second", &first);
    // The child's probe is added before the parent's, so hierarchy order and creation order
    // disagree and the test can tell which one counts.
    probe(second, "second");
    probe(first, "first");
    world.step(0.1);
    events.clear();
    world.step(0.1);
    const auto firstFrame = std::find(events.begin(), events.end(), "first.frame");
    const auto secondFrame = std::find(events.begin(), events.end(), "second.frame");
    EXPECT_LT(secondFrame, firstFrame);  // created first, stepped first

    events.clear();
    world.scene().createObject("Late");
    // No step follows, so only the hooks that run on adding are in the list; start waits for a
    // frame.
    probe(*world.scene().find("Late"), "late");
    EXPECT_EQ(events, (std::vector<std::string>{"late.setUp", "late.enabled"}));
}

TEST_F(FrameTest, DeferredDestroyHappensAtTheEndOfTheFrame) {
    SceneObject& victim = world.scene().createObject("Victim");
    world.scene().createObject("Child", &victim);
    probe(victim, "v");
    // Watches the child, which is destroyed along with its parent though the destroy call does not
    // name it.
    Ref<SceneObject> child(world.scene().find("Victim/Child"));
    world.step(0.1);
    events.clear();

    world.scene().destroy(victim);
    Ref<SceneObject> ref(victim);
    EXPECT_TRUE(ref);  // still there until the frame ends
    world.step(0.1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(child);
    EXPECT_EQ(world.scene().find("Victim"), nullptr);
    // Marked for destruction, it no longer steps; at the end it is disabled and then destroyed.
    EXPECT_EQ(events, (std::vector<std::string>{"v.disabled", "v.destroyed"}));
}

TEST_F(FrameTest, DestroyImmediateActsAtOnce) {
    SceneObject& victim = world.scene().createObject("Victim");
    auto& p = probe(victim, "v");
    Ref<FrameProbe> component(p);
    world.step(0.1);
    events.clear();
    world.scene().destroyImmediate(victim);
    EXPECT_FALSE(component);
    EXPECT_EQ(events, (std::vector<std::string>{"v.disabled", "v.destroyed"}));
    // A routine left running would add v.routine or v.endOfFrame here.
    world.step(0.1);  // nothing of it runs any more
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(FrameTest, ObjectDestroyedDuringTheFrameIsNotSteppedAfterwards) {
    SceneObject& killer = world.scene().createObject("Killer");
    SceneObject& victim = world.scene().createObject("Victim");
    // Added before the probe, so its frame runs first and the victim is already marked when the
    // walk reaches it in this same frame.
    killer.addComponent<Destroyer>().victim = Ref<SceneObject>(victim);
    probe(victim, "v");
    world.step(0.1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "v.frame"), 0);
    EXPECT_EQ(world.scene().find("Victim"), nullptr);
}

TEST_F(FrameTest, DisablingAComponentStopsItsStepsButNotItsRoutines) {
    SceneObject& object = world.scene().createObject("A");
    auto& p = probe(object, "a");
    world.step(0.1);
    p.setEnabled(false);
    events.clear();
    world.step(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"a.routine", "a.endOfFrame"}));
}

TEST_F(FrameTest, DeactivatingTheObjectStopsItsRoutines) {
    SceneObject& parent = world.scene().createObject("Parent");
    SceneObject& child = world.scene().createObject("Child", &parent);
    probe(child, "c");
    world.step(0.1);
    parent.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    events.clear();
    world.step(0.1);
    parent.setActive(true);
    world.step(0.1);
    // At 0.1 per step several physics steps are due; their number is not the point here, so they
    // are dropped before comparing.
    std::erase(events, "c.physicsStep");
    // Back on, the component is enabled again but its routines are gone; start() does not rerun.
    EXPECT_EQ(events, (std::vector<std::string>{"c.enabled", "c.frame", "c.lateFrame", "c.gui"}));
    // Neither loop can finish by itself, so zero means the deactivation ended both.
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST_F(FrameTest, ExceptionInAStepIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void frame() override { throw std::runtime_error("boom"); }
    };
    world.types().add<Thrower>("Thrower");
    SceneObject& object = world.scene().createObject("Bad");
    object.addComponent<Thrower>();
    // Created after Bad, so its frame comes after the throw and shows that the walk continued.
    probe(world.scene().createObject("Good"), "g");
    LogCapture log(world.log());
    world.step(0.1);
    EXPECT_EQ(log.texts(LogLevel::Error), (std::vector<std::string>{"Thrower.frame() on \"Bad\" failed: boom"}));
    EXPECT_NE(std::find(events.begin(), events.end(), "g.frame"), events.end());
}

TEST_F(FrameTest, AComponentSwitchedByAnEarlierOneInTheSameWalkIsSteppedAsItNowIs) {
    const struct {
        const char* name;
        bool startsEnabled;
        bool switchedTo;
        std::vector<std::string> frames;
    } cases[] = {
        {"switched on", false, true, {"b.frame", "c.frame"}},
        {"switched off", true, false, {"c.frame"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        World w{{.consoleLog = false}};
        events.clear();
        SceneObject& object = w.scene().createObject("A");
        // The switcher is added first and therefore steps before b; c comes after b and shows that
        // the walk goes on past it.
        auto& switcher = object.addComponent<Switcher>();
        FrameProbe& b = object.addComponent<FrameProbe>(events, "b");
        object.addComponent<FrameProbe>(events, "c");
        w.step(0.01);  // every one started
        b.setEnabled(k.startsEnabled);
        // A whole frame with b in its starting state, so the switch below is a change made during
        // a walk and not left over from start-up.
        w.step(0.01);
        switcher.target = &b;
        switcher.to = k.switchedTo;
        switcher.armed = true;
        events.clear();
        w.step(0.01);
        std::vector<std::string> frames;
        // The leading dot matters: b.lateFrame ends in Frame but not in .frame, so it is left out.
        std::copy_if(events.begin(), events.end(), std::back_inserter(frames),
                     [](const std::string& e) { return e.ends_with(".frame"); });
        EXPECT_EQ(frames, k.frames);
    }
}

TEST_F(FrameTest, AComponentWithOneHookGetsItEveryFrame) {
    SceneObject& object = world.scene().createObject("A");
    auto& late = object.addComponent<LateOnly>();
    probe(object, "a");
    for (int i = 0; i < 3; ++i) world.step(0.03);  // a physics step each frame too
    EXPECT_EQ(late.lateFrames, 3);
    EXPECT_EQ(std::count(events.begin(), events.end(), "a.frame"), 3);
}
