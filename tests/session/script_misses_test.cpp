/*
 * Plays short visit scripts in a small scene and compares the warnings on the log with those
 * expected when the gaze ray meets something other than the script's target. A case fills a
 * MissScene with boxes, then play adds the event system and the pointer, steps the world until the
 * script is finished and returns the warnings. The looks are tested first, then presses and holds
 * that follow a look at a button. Click counters on the buttons show whether a warning agrees with
 * what really happened.
 */
#include "session/visit/ScriptMisses.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "platform/GazePointer.h"
#include "platform/HeadTracking.h"
#include "platform/PointerHandlers.h"
#include "platform/PointerInputModule.h"
#include "session/visit/VisitPlayer.h"

using session::visit::VisitPlayer;
using session::visit::VisitScript;

namespace {

// A pointer that only reaches: the module casts its ray as far as this.
struct ReachPointer final : platform::GazePointer {
    // The boxes are placed around this reach: one at 5 m can be met, one at 12 m cannot, and the
    // warning for a miss quotes the 10 m.
    float maxPointerDistance() const override { return 10.0f; }
    void onPointerEnter(const platform::RaycastResult&, bool) override {}
    void onPointerHover(const platform::RaycastResult&, bool) override {}
    void onPointerExit(engine::SceneObject*) override {}
    void onPointerClickDown() override {}
    void onPointerClickUp() override {}
    platform::PointerRadius pointerRadius() const override { return {}; }
};

// Its click handler is what makes a box a button in these tests; a plain box is just something to
// look at. The count tells a press that reached the button from one that did not.
struct CountsClicks final : engine::Component, platform::PointerClickHandler {
    int clicks = 0;
    void onPointerClick(const platform::PointerEventData&) override { ++clicks; }
};

// A button that acts in its own frame step on a held Fire1 while gazed at, as the store's gaze buttons do,
// and hides itself: the ray of the frame it acts in meets what lies behind it.
struct HidesWhenHeld final : engine::Component, platform::PointerEnterHandler, platform::PointerClickHandler {
    bool acted = false;
    // Set when the gaze enters and not cleared again, which is enough for a script that looks at
    // one button.
    bool gazed = false;
    void onPointerEnter(const platform::PointerEventData&) override { gazed = true; }
    void onPointerClick(const platform::PointerEventData&) override {}
    // Needs the gaze to have entered in an earlier frame, since this step runs before the ray of
    // its own frame.
    void frame() override {
        if (!gazed || !input().button("Fire1")) return;
        acted = true;
        object().setActive(false);
    }
};

// A participant at the origin, the head at 1.6 m looking along +z, whose gaze a pointer casts up to 10 m.
// The objects of a case are made before the event system, so their frame steps run before the ray's.
struct MissScene {
    // Declared before rig and head, whose initializers create objects in this world's scene;
    // members are initialized in the order of declaration.
    engine::World world{{.consoleLog = false}};
    engine::SceneObject& rig = world.scene().createObject("Player");
    engine::SceneObject& head = world.scene().createObject("Head", &rig);

    MissScene() {
        head.setTag("MainCamera");
        head.transform().setLocalPosition({0.0f, 1.6f, 0.0f});
        head.addComponent<engine::render::Camera>();
        head.addComponent<platform::HeadTracking>();
    }

    // A box of 0.4 m at eye height.
    engine::SceneObject& box(const std::string& name, float x, float z, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = world.scene().createObject(name, parent);
        o.transform().setPosition({x, 1.6f, z});
        o.addComponent<engine::BoxCollider>().size = {0.4f, 0.4f, 0.4f};
        return o;
    }

    // Plays the script to its end with the gaze cast (or not): the warnings on the log.
    std::vector<std::string> play(const std::string& script, bool gaze = true) {
        // The event system is made here and not in the constructor so that it comes after the
        // case's objects. Fill the scene first, then call play once, as a second call would add a
        // second event system.
        world.scene().createObject("EventSystem").addComponent<platform::PointerInputModule>();
        auto& pointer = world.scene().createObject("Reticle").addComponent<ReachPointer>();
        // The current pointer is set through the class and not on the module just made, so it is
        // set on each play, null included, and no case relies on what an earlier one left.
        platform::PointerInputModule::setCurrentPointer(gaze ? &pointer : nullptr);
        // Capturing starts before the script is handed over, so a warning from its first frame is
        // caught too. The rate of 10 makes a frame 0.1 s long.
        engine::LogCapture log(world.log());
        VisitPlayer& visit = VisitPlayer::playInto(world, VisitScript::parse(script, "misses.visit"), 10);
        while (!visit.finished()) world.step(visit.nextFrameSeconds());
        // Comes after the last frame and before the log is read, so that whatever the end of the
        // script still reports is in the result.
        visit.scriptEnded();
        return log.texts(engine::LogLevel::Warning);
    }
};

}  // namespace

TEST(ScriptMisses, ALookWarnsOnceWithItsLineWhenTheGazeMeetsSomethingElseOrNothing) {
    using Strings = std::vector<std::string>;
    const struct {
        const char* name;
        std::function<void(MissScene&)> scene;
        const char* script;
        Strings warnings;
    } cases[] = {
        {"met", [](MissScene& s) { s.box("Box", 0.0f, 5.0f); }, "look Box", {}},
        {"met off to the side and behind",
         [](MissScene& s) {
             // 3 m to the side and 4 m ahead is 5 m away, well within reach; the second box needs
             // the head turned right round.
             s.box("Box", 3.0f, 4.0f);
             s.box("Back", 0.0f, -4.0f);
         },
         "look Box\nlook Back\nwait 0.2",
         {}},
        {"blocked",
         [](MissScene& s) {
             // Both boxes lie on the same line of sight, so the ray stops at the wall, 2.5 m away.
             // The look is on the script's second line, which the warning has to name.
             s.box("Box", 0.0f, 5.0f);
             s.box("Wall", 0.0f, 2.5f);
         },
         "wait 0.1\nlook Box",
         {"misses.visit:2: look \"Box\": the gaze met \"Wall\" instead"}},
        {"out of reach",
         [](MissScene& s) { s.box("Box", 0.0f, 12.0f); },
         "look Box\nwait 0.5",
         {"misses.visit:1: look \"Box\": the gaze met nothing within its 10 m instead"}},
        {"behind the participant, who carries a board on the back",
         [](MissScene& s) {
             // The board hangs on the rig, between the head and the box, so it blocks the view
             // behind. Being a child, it is named by its path, Player/Board.
             s.box("Box", 0.0f, -5.0f);
             s.box("Board", 0.0f, -0.5f, &s.rig);
         },
         "look Box",
         {"misses.visit:1: look \"Box\": the gaze met \"Player/Board\" instead"}},
        {"a long look is one warning, naming what its last ray met",
         [](MissScene& s) {
             // One second is ten frames at this rate, and the wall is in the way throughout, yet a
             // single warning is expected.
             s.box("Box", 0.0f, 5.0f);
             s.box("Wall", 0.0f, 2.5f);
         },
         "look Box 1\nturn 0 -30",
         {"misses.visit:1: look \"Box\": the gaze met \"Wall\" instead"}},
        {"a look of one frame is judged by the ray of the next",
         [](MissScene& s) {
             // 0.01 s is a tenth of a frame and still takes a whole one. The head is turned at the
             // end of the look's frame, so the ray that tests it is cast in the next frame, when
             // the script is already at the second look.
             s.box("Box", 0.0f, 5.0f);
             s.box("Wall", 0.0f, 2.5f);
         },
         "look Box 0.01\nlook Wall 0.01\nwait 0.1",
         {"misses.visit:1: look \"Box\": the gaze met \"Wall\" instead"}},
        {"what lies below the target is the target",
         [](MissScene& s) {
             // The shelf has no collider of its own; the ray meets its child, and that counts as
             // meeting the shelf.
             engine::SceneObject& shelf = s.world.scene().createObject("Shelf");
             shelf.transform().setPosition({0.0f, 1.6f, 5.0f});
             s.box("Pack", 0.0f, 5.0f, &shelf);
         },
         "look Shelf",
         {}},
        {"a point to aim at, without a collider, is not checked",
         [](MissScene& s) {
             // Nothing at or below the marker can be met by a ray, so the wall in front of it must
             // not raise a warning.
             s.world.scene().createObject("Marker").transform().setPosition({0.0f, 1.6f, 5.0f});
             s.box("Wall", 0.0f, 2.5f);
         },
         "look Marker",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case, so neither boxes nor warnings carry over.
        MissScene scene;
        c.scene(scene);
        EXPECT_EQ(scene.play(c.script), c.warnings);
    }
}

// The same boxes and script do give a warning when a pointer is set, as a later test shows, so the
// empty list comes from the missing pointer.
TEST(ScriptMisses, AScriptInASceneWithoutAGazePointerIsNotChecked) {
    MissScene scene;
    scene.box("Box", 0.0f, 5.0f);
    scene.box("Wall", 0.0f, 2.5f);
    EXPECT_EQ(scene.play("look Box\npress Fire1", false), std::vector<std::string>{});
}

// A press is tied to the look before it. In the case with the turn, 0 0 is the direction the head
// already has, so it is the turn itself that ends the tie and leaves the look's warning alone.
TEST(ScriptMisses, APressOrHoldAfterALookAtAButtonWarnsWhenItGoesDownOffTheButtonOrTheButtonDoesNotAnswer) {
    using Strings = std::vector<std::string>;
    // Expected wherever the wall stands in front of a look: the look misses in its own right, and
    // its warning comes before that of the press.
    const std::string lookMissed = "misses.visit:1: look \"Button\": the gaze met \"Wall\" instead";
    const struct {
        const char* name;
        bool wall;
        const char* script;
        Strings warnings;
        // Clicks the button really received; 0 in each case where the press is reported as having
        // triggered nothing.
        int clicks;
    } cases[] = {
        {"a press on the button", false, "look Button\npress Fire1", {}, 1},
        {"a press behind a wall",
         true,
         "look Button\npress Fire1",
         {lookMissed,
          "misses.visit:2: press Fire1: the gaze met \"Wall\", not the button \"Button\", which was not "
          "triggered"},
         0},
        {"a hold behind a wall, after a wait",
         true,
         "look Button\nwait 0.3\nhold Fire2 0.2",
         {lookMissed,
          "misses.visit:3: hold Fire2: the gaze met \"Wall\", not the button \"Button\", which was not "
          "triggered"},
         0},
        {"a press of a button the button does not answer",
         false,
         "look Button\npress Fire2",
         {"misses.visit:2: press Fire2: the button \"Button\" does not answer Fire2, which triggered nothing"},
         0},
        {"a press after a turn is not the look's", true, "look Button\nturn 0 0\npress Fire1", {lookMissed}, 0},
        {"a press with no look before it", true, "press Fire1", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MissScene scene;
        // Added before play makes the event system. The reference stays good for the count below
        // because the scene lives to the end of the loop body.
        CountsClicks& button = scene.box("Button", 0.0f, 5.0f).addComponent<CountsClicks>();
        if (c.wall) scene.box("Wall", 0.0f, 2.5f);
        EXPECT_EQ(scene.play(c.script), c.warnings);
        EXPECT_EQ(button.clicks, c.clicks);
    }
}

// The box has no click handler, so the press is not measured against it and adds no second
// warning.
TEST(ScriptMisses, APressOnALookThatMeetsNoButtonIsOnlyTheLooksWarning) {
    MissScene scene;
    scene.box("Box", 0.0f, 5.0f);
    scene.box("Wall", 0.0f, 2.5f);
    EXPECT_EQ(scene.play("look Box\npress Fire1"),
              std::vector<std::string>{"misses.visit:1: look \"Box\": the gaze met \"Wall\" instead"});
}

// The button hides in its own frame step, before that frame's ray is cast, so the ray meets the
// desk although the press did its work.
TEST(ScriptMisses, AButtonThatActsOnTheGazeBeforeItsFrameAndHidesIsNotAMiss) {
    MissScene scene;
    HidesWhenHeld& button = scene.box("Button", 0.0f, 5.0f).addComponent<HidesWhenHeld>();
    // Within reach behind the button, so that the ray has something else to meet once the button
    // is gone.
    scene.box("Desk", 0.0f, 8.0f);
    EXPECT_EQ(scene.play("look Button\npress Fire1\nwait 0.2"), std::vector<std::string>{});
    // Without this an empty list could also mean that the button never reacted.
    EXPECT_TRUE(button.acted);
}
