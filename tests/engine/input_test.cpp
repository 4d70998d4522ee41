/*
 * Feeds a World one input state per frame and checks what is read back: held values last while the
 * state stays the same, and edges show only in the frame where it changes. A test sets next()
 * before a step, or installs a source that supplies the states, and the step makes the state
 * current. A watcher writes each frame as four characters, so a whole sequence compares as a short
 * list.
 */
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/World.h"

using namespace engine;

namespace {

// What a component sees of "Fire1" and Escape in each frame.
struct InputWatcher : Component {
    std::vector<std::string> seen;
    void frame() override {
        const Input& in = input();
        std::string s;
        s += in.button("Fire1") ? 'H' : '-';
        s += in.buttonDown("Fire1") ? 'D' : '-';
        s += in.buttonUp("Fire1") ? 'U' : '-';
        s += in.keyDown(Key::Escape) ? 'E' : '-';
        seen.push_back(s);
    }
};

// Sets both controls explicitly, so assigning the result to next() also releases what an earlier
// frame held.
InputState holding(bool fire, bool escape = false) {
    InputState state;
    state.setButton("Fire1", fire);
    state.setKey(Key::Escape, escape);
    return state;
}

}  // namespace

TEST(InputTest, EdgesAreSeenInTheFrameOfTheChangeOnly) {
    World world({.consoleLog = false});
    InputWatcher& watcher = world.scene().createObject("W").addComponent<InputWatcher>();
    for (bool fire : {false, true, true, false, false, true}) {
        world.input().next() = holding(fire);
        world.step(0.02);
    }
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"----", "HD--", "H---", "--U-", "----", "HD--"}));
}

TEST(InputTest, StateSetForTheNextFrameStaysUntilChanged) {
    World world({.consoleLog = false});
    world.input().next().setAxis("Horizontal", -0.5f);
    world.input().next().mouseButtons[0] = true;
    world.input().next().mousePosition = {10, 20};
    // Nothing touches next() inside the loop: the values persist, and only the button's down edge
    // ends after frame 0.
    for (int frame = 0; frame < 3; ++frame) {
        world.step(0.02);
        EXPECT_FLOAT_EQ(world.input().axis("Horizontal"), -0.5f);
        EXPECT_TRUE(world.input().mouseButton(0));
        EXPECT_EQ(world.input().mouseButtonDown(0), frame == 0);
        EXPECT_EQ(world.input().mousePosition(), Vec2(10, 20));
    }
    EXPECT_FLOAT_EQ(world.input().axis("Vertical"), 0.0f);
    EXPECT_FALSE(world.input().button("Jump"));
    EXPECT_FALSE(world.input().mouseButton(7));
}

TEST(InputTest, ScriptedSourcePlaysFrameByFrameThenReleasesAndKeepsTheHead) {
    World world({.consoleLog = false});
    InputWatcher& watcher = world.scene().createObject("W").addComponent<InputWatcher>();
    auto script = std::make_unique<ScriptedInput>();
    InputState last = holding(true, true);
    last.headPose = quatFromEuler({10, 20, 0});
    script->push(holding(true));
    script->push(last);
    // Ownership moves to the input below; this reference stays valid because the object itself
    // does not move.
    ScriptedInput& source = *script;
    world.input().setSource(std::move(script));

    for (int frame = 0; frame < 3; ++frame) world.step(0.02);
    EXPECT_EQ(source.remaining(), 0u);
    // Two states, three frames: the third has Fire1 released, which gives U, while the head pose
    // stays at the last one played.
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"HD--", "H--E", "--U-"}));
    const Vec3 head = eulerFromQuat(world.input().headPose());
    EXPECT_NEAR(head.x, 10.0f, 1e-3f);
    EXPECT_NEAR(head.y, 20.0f, 1e-3f);
}

TEST(InputTest, KeyNamesRoundTrip) {
    for (Key key : {Key::Escape, Key::P, Key::Alpha1, Key::F12, Key::LeftShift})
        EXPECT_EQ(keyFromName(keyName(key)), key) << keyName(key);
    EXPECT_EQ(keyFromName("NoSuchKey"), Key::Unknown);
}
