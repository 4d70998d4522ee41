/*
 * Checks in which order and in which frame a component's lifecycle steps run. Recorder writes each
 * step as "label.step" into a list shared by the recorders of a test, so the order between
 * components shows as well as the order within one. The tests change components between calls to
 * world.step() and compare the whole list.
 */
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/World.h"

using namespace engine;

namespace {

// `events` stays null until a test sets it, and note() drops what comes before that. Steps that
// run inside addComponent() are therefore not recorded.
struct Recorder : Component {
    std::vector<std::string>* events = nullptr;
    std::string label;
    void note(const std::string& what) {
        if (events) events->push_back(label + "." + what);
    }
    void setUp() override { note("setUp"); }
    void enabled() override { note("enabled"); }
    void disabled() override { note("disabled"); }
    void start() override { note("start"); }
    void frame() override { note("frame"); }
    void lateFrame() override { note("lateFrame"); }
    void destroyed() override { note("destroyed"); }
};

}  // namespace

TEST(Lifecycle, AddedToActiveObjectSetsUpAtOnceAndStartsBeforeFirstFrame) {
    std::vector<std::string> events;
    World world({.consoleLog = false});
    SceneObject& object = world.scene().createObject("A");
    auto& r = object.addComponent<Recorder>();
    r.events = &events;
    r.label = "A";
    world.step(0.1);
    // setUp and enabled are missing because they ran inside addComponent(), before `events` was
    // set. Only what world.step() ran is left.
    EXPECT_EQ(events, (std::vector<std::string>{"A.start", "A.frame", "A.lateFrame"}));
}

// Frames that change nothing skip the search for components to start, so each way of becoming one to start is
// tried after such frames: enabled from outside, or by another component's start() after the search passed it.
TEST(Lifecycle, AComponentEnabledAfterQuietFramesStartsBeforeItsFirstFrame) {
    struct Enabler : Component {
        Ref<Component> later;
        void start() override { later->setEnabled(true); }
    };
    std::vector<std::string> events;
    World world({.consoleLog = false});
    SceneObject& object = world.scene().createObject("A");
    auto& outside = object.addComponent<Recorder>();
    outside.events = &events;
    outside.label = "outside";
    // Disabled before any frame has run, so start() is still owed when the component is enabled
    // later. The "disabled" notes this makes are dropped by events.clear() below.
    outside.setEnabled(false);
    auto& passed = object.addComponent<Recorder>();
    passed.events = &events;
    passed.label = "passed";
    passed.setEnabled(false);
    events.clear();
    world.step(0.1);
    world.step(0.1);
    EXPECT_TRUE(events.empty());

    // enabled() runs inside this call, while start() waits for the next step, just ahead of the
    // first frame().
    outside.setEnabled(true);
    world.step(0.1);
    EXPECT_EQ(events,
              (std::vector<std::string>{"outside.enabled", "outside.start", "outside.frame", "outside.lateFrame"}));

    events.clear();
    // Enabler comes after `passed` on the same object, so its start() enables a component that the
    // search has already gone by. In the first step `passed` gets only enabled(); its start() and
    // frame() come in the second. Setting `later` after the add is in time, since start() waits
    // for a step.
    object.addComponent<Enabler>().later = Ref<Component>(passed);
    world.step(0.1);
    world.step(0.1);
    EXPECT_EQ(events,
              (std::vector<std::string>{"passed.enabled", "outside.frame", "outside.lateFrame", "passed.start",
                                        "outside.frame", "passed.frame", "outside.lateFrame", "passed.lateFrame"}))
        << "enabled by a start() after the search had passed it, it starts in the next frame";
}
