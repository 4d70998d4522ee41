/*
 * Checks what the input module tells the current pointer, as distinct from the events it sends to
 * objects. A test makes a recording pointer current, aims the camera and runs frames, then reads
 * the pointer's calls with takeCalls(); events to handlers land in a separate journal read with
 * take(). The current pointer is set through the class and can be replaced or cleared between
 * frames, which changes who is told and whether a ray is cast at all. Within a frame, hover calls
 * come before button calls.
 */
#include <gtest/gtest.h>

#include "GazeTestScene.h"

using namespace platform;
using namespace platform::test;
using engine::SceneObject;

namespace {

using PointerModule = GazeTestScene;

}  // namespace

TEST_F(PointerModule, TellsTheCurrentPointerEnterHoverExitAndTheClickEdges) {
    PointerInputModule::setCurrentPointer(&pointer("Reticle"));
    handler<Recorder>(box("Button", 0, 5));
    // Wall has no handler, so its enter call lacks the "interactive" mark that Button gets.
    box("Wall", 3, 5);

    // The first frame enters Button, without a hover call. The next two hover and then tell the
    // press and the release. The fourth exits Button before it enters Wall, the fifth exits Wall,
    // and the sixth has nothing left to tell.
    look({0, 0, 5});
    step();
    hold(true);
    hold(false);
    look({3, 0, 5});
    step();
    lookAway();
    step();
    step();
    EXPECT_EQ(takeCalls(), (Journal{"Reticle enter Button interactive", "Reticle hover Button interactive",
                                    "Reticle down", "Reticle hover Button interactive", "Reticle up",
                                    "Reticle exit Button", "Reticle enter Wall", "Reticle exit Wall"}));
}

TEST_F(PointerModule, ReplacingThePointerRoutesEveryCallToTheNewOne) {
    RecordingPointer& first = pointer("First");
    PointerInputModule::setCurrentPointer(&first);
    box("Button", 0, 5);
    look({0, 0, 5});
    step();
    EXPECT_EQ(takeCalls(), (Journal{"First enter Button"}));

    // The gaze has not moved, yet the new pointer is told of Button as an enter, so it needs no
    // knowledge of earlier frames. The replaced pointer gets no exit.
    RecordingPointer& second = pointer("Second");
    PointerInputModule::setCurrentPointer(&second);
    EXPECT_EQ(PointerInputModule::currentPointer(), &second);
    step();
    click();
    lookAway();
    step();
    EXPECT_EQ(takeCalls(), (Journal{"Second enter Button", "Second hover Button", "Second down", "Second hover Button",
                                    "Second up", "Second exit Button"}));

    PointerInputModule::setCurrentPointer(nullptr);
    // Button is straight ahead again, but with no pointer there is nobody to tell and no ray.
    look({0, 0, 5});
    click();
    EXPECT_EQ(takeCalls(), Journal{});
}

TEST_F(PointerModule, WithoutAPointerOrAMainCameraNothingIsHitAndHoveringEnds) {
    PointerInputModule::setCurrentPointer(&pointer("Reticle"));
    handler<Recorder>(box("Button", 0, 5));
    look({0, 0, 5});
    step();
    // A missing main camera counts as looking at nothing, so handler and pointer both get their
    // exit instead of staying in the hover.
    camera.getComponent<engine::render::Camera>()->setEnabled(false);
    step();
    EXPECT_EQ(take(), (Journal{"Button:Enter", "Button:Exit"}));
    EXPECT_EQ(takeCalls(), (Journal{"Reticle enter Button interactive", "Reticle exit Button"}));

    camera.getComponent<engine::render::Camera>()->setEnabled(true);
    step();
    // The handler still gets its Exit in the next frame, although no pointer is left to be told.
    PointerInputModule::setCurrentPointer(nullptr);
    step();
    EXPECT_EQ(take(), (Journal{"Button:Enter", "Button:Exit"}));
}

TEST_F(PointerModule, TheRayReachesTheMaximumDistanceOfThePointer) {
    RecordingPointer& reticle = pointer("Reticle");
    // The near face of the box is 4.5 away. A reach of 4.0 stops short of it and 4.5 just touches
    // it, so the limit is inclusive and the single enter comes from the second frame.
    reticle.reach = 4.0f;
    PointerInputModule::setCurrentPointer(&reticle);
    box("Button", 0, 5);
    look({0, 0, 5});
    step();
    reticle.reach = 4.5f;
    step();
    EXPECT_EQ(takeCalls(), (Journal{"Reticle enter Button"}));
}

TEST_F(PointerModule, DestroyingTheHoveredObjectExitsIt) {
    PointerInputModule::setCurrentPointer(&pointer("Reticle"));
    SceneObject& button = box("Button", 0, 5);
    handler<Recorder>(button);
    look({0, 0, 5});
    step();
    world.scene().destroy(button);  // at the end of the next frame
    // In this frame the object is still hit but no longer interactive. By the next one it is gone,
    // so the pointer's exit names no object, and the handler, gone with it, records no Exit.
    step();
    step();
    // Being destroyed, it no longer handles clicks.
    EXPECT_EQ(takeCalls(), (Journal{"Reticle enter Button interactive", "Reticle hover Button", "Reticle exit none"}));
    EXPECT_EQ(take(), (Journal{"Button:Enter"}));
}

TEST_F(PointerModule, TheExitRadiusKeepsTheObjectHitWhileTheRingStillMeetsIt) {
    RecordingPointer& reticle = pointer("Reticle");
    // The radius is measured at unit distance. Looking at (1, 0, 5) turns the camera by atan(1 /
    // 5), the same 11.3 degrees as atan(0.2), so the left edge of the ring points straight ahead
    // into the box.
    reticle.exitRadius = 0.2f;  // about 11 degrees
    PointerInputModule::setCurrentPointer(&reticle);
    box("Button", 0, 5);
    const struct {
        const char* name;
        bool useExitRadius;
        Journal expected;
    } cases[] = {
        {"centre ray only", false, {"Reticle exit Button"}},
        {"exit radius", true, {"Reticle hover Button"}},
    };
    for (const auto& c : cases) {
        look({0, 0, 5});
        step();
        // Drops the enter call, and also what the look away at the end of the previous case left
        // behind.
        takeCalls();
        reticle.setShouldUseExitRadiusForRaycast(c.useExitRadius);
        look({1, 0, 5});  // the centre just misses; the ring's left side still meets the box
        step();
        EXPECT_EQ(takeCalls(), c.expected) << c.name;
        // Ends the hover, so that the next case starts from a fresh enter.
        lookAway();
        step();
    }
}

TEST_F(PointerModule, TheClickSettingChoosesTheInput) {
    PointerInputModule& module = *events.getComponent<PointerInputModule>();
    EXPECT_EQ(module.click.source, ClickInput::Source::VirtualButton);
    EXPECT_EQ(module.click.virtualButton, "Fire1");
    PointerInputModule::setCurrentPointer(&pointer("Reticle"));
    handler<Recorder>(box("Button", 0, 5));
    look({0, 0, 5});
    step();
    // Discards the enter of the first frame, so that the loop sees hovering and button calls
    // alone.
    take();
    takeCalls();

    const struct {
        const char* name;
        ClickInput setting;
        void (*press)(engine::InputState&, bool);
        bool clicks;
    } cases[] = {
        {"Fire1 by default", {}, [](engine::InputState& s, bool held) { s.setButton("Fire1", held); }, true},
        {"a mouse button",
         {ClickInput::Source::MouseButton, "", 1},
         [](engine::InputState& s, bool held) { s.mouseButtons[1] = held; },
         true},
        {"another virtual button",
         {ClickInput::Source::VirtualButton, "Fire2", 0},
         [](engine::InputState& s, bool held) { s.setButton("Fire2", held); },
         true},
        {"not Fire1 once the mouse is chosen",
         {ClickInput::Source::MouseButton, "", 0},
         [](engine::InputState& s, bool held) { s.setButton("Fire1", held); },
         false},
    };
    for (const auto& c : cases) {
        module.click = c.setting;
        // Press and release go through the case's own input, so nothing is still held when the
        // next setting is applied.
        c.press(world.input().next(), true);
        step();
        c.press(world.input().next(), false);
        step();
        const Journal clicked{"Button:Down", "Button:Click", "Button:Up"};
        EXPECT_EQ(take(), c.clicks ? clicked : Journal{}) << c.name;
        EXPECT_EQ(takeCalls().size(), c.clicks ? 4u : 2u) << c.name;  // hovers, with down and up when it clicks
    }
}
