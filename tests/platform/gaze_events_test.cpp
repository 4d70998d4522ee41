/*
 * Checks which objects receive pointer events as the gaze moves over colliders and the button goes
 * down and up, by comparing a journal in exact order. A round turns the camera, steps the world so
 * that the input module casts its ray and dispatches, then takes the journal, which empties it. An
 * event climbs from the hit object to the nearest one that handles its kind. The second half loads
 * scenes from JSON text, where an EventTrigger turns events into named operations, and checks the
 * messages of loads that fail.
 */
#include <gtest/gtest.h>

#include "GazeTestScene.h"
#include "engine/render/RenderTypes.h"
#include "platform/EventTrigger.h"
#include "platform/GazeTypes.h"
#include "tests/LoadScene.h"

using namespace platform;
using namespace platform::test;
using engine::SceneObject;

namespace {

// Event delivery with a pointer in place, so that the gaze ray is cast.
struct GazeEvents : GazeTestScene {
    // The pointer writes to pointerCalls, so its own calls do not mix with the object events in
    // journal.
    GazeEvents() { PointerInputModule::setCurrentPointer(&pointer("Gaze")); }
};

}  // namespace

TEST_F(GazeEvents, HandlerOnTheParentOfTheHitChildGetsEveryKind) {
    SceneObject& shelf = group("Shelf");
    handler<Recorder>(shelf);
    // Milk has the collider but no handler, and Shelf the handler but no collider, so events
    // arrive only by climbing.
    box("Milk", 0, 5, &shelf);

    look({0, 0, 5});
    step();
    EXPECT_EQ(take(), (Journal{"Shelf:Enter"}));
    click();
    // The press frame gives Down; the release frame gives Click and then Up, in that order.
    EXPECT_EQ(take(), (Journal{"Shelf:Down", "Shelf:Click", "Shelf:Up"}));
    lookAway();
    step();
    EXPECT_EQ(take(), (Journal{"Shelf:Exit"}));
}

TEST_F(GazeEvents, NearestHandlerOfEachKindWins) {
    SceneObject& aisle = group("Aisle");
    handler<Recorder>(aisle);
    SceneObject& shelf = group("Shelf", &aisle);
    handler<ClickRecorder>(shelf);
    box("Milk", 0, 5, &shelf);

    look({0, 0, 5});
    // No step comes first, so the press frame delivers Enter before Down. Shelf takes the click
    // and it climbs no further, while the kinds Shelf does not handle pass it by and reach Aisle.
    click();
    EXPECT_EQ(take(), (Journal{"Aisle:Enter", "Aisle:Down", "Shelf:Click", "Aisle:Up"}));
}

TEST_F(GazeEvents, NothingIsDeliveredWhenNoObjectUpTheHierarchyHandlesIt) {
    SceneObject& shelf = group("Shelf");
    box("Milk", 0, 5, &shelf);
    handler<Recorder>(box("Bread", 0, 7, &group("Other")));  // behind Milk, so never hit
    SceneObject& off = box("Off", 3, 5);
    // A disabled handler counts as none, even on the very object that is hit.
    handler<Recorder>(off).setEnabled(false);

    // Looking, clicking and looking away would produce all five event kinds if anything handled
    // them.
    for (const engine::Vec3& target : {engine::Vec3(0, 0, 5), engine::Vec3(3, 0, 5)}) {
        look(target);
        click();
        lookAway();
        step();
    }
    EXPECT_EQ(take(), Journal{});
}

TEST_F(GazeEvents, EnterAndExitFollowTheHoveredHierarchy) {
    // Shelf holds Milk and Bread; Bread handles hovering itself; Till stands apart.
    SceneObject& shelf = group("Shelf");
    handler<Recorder>(shelf);
    box("Milk", 0, 5, &shelf);
    handler<Recorder>(box("Bread", 2, 5, &shelf));
    handler<Recorder>(box("Till", 4, 5));

    // The rows run in order, and each depends on the hover the one before left. Going from Milk to
    // Bread keeps Shelf entered, so coming back exits Bread without entering Shelf again. Going
    // from Till straight to Bread enters Bread alone, so moving on to Milk has to enter Shelf
    // then.
    const struct {
        const char* name;
        engine::Vec3 target;
        Journal expected;
    } moves[] = {
        {"onto a child of the handler", {0, 0, 5}, {"Shelf:Enter"}},
        {"onto a nearer handler inside it", {2, 0, 5}, {"Bread:Enter"}},
        {"back to the plain child", {0, 0, 5}, {"Bread:Exit"}},
        {"out of the handler's subtree", {4, 0, 5}, {"Shelf:Exit", "Till:Enter"}},
        {"straight onto the nearer handler", {2, 0, 5}, {"Till:Exit", "Bread:Enter"}},
        {"then the plain child enters its parent", {0, 0, 5}, {"Bread:Exit", "Shelf:Enter"}},
        {"away from everything", {0, 0, -5}, {"Shelf:Exit"}},
    };
    for (const auto& move : moves) {
        look(move.target);
        step();
        EXPECT_EQ(take(), move.expected) << move.name;
    }
}

TEST_F(GazeEvents, AHandlerThatStopsHandlingHandsTheHoverToItsParentOnce) {
    SceneObject& shelf = group("Shelf");
    handler<Recorder>(shelf);
    box("Milk", 0, 5, &shelf);
    Recorder& bread = handler<Recorder>(box("Bread", 2, 5, &shelf));
    handler<Recorder>(box("Till", 4, 5));
    // Turns to Milk at x = 0, Bread at 2 or Till at 4, runs one frame and returns just that
    // frame's events.
    const auto gazeAt = [&](float x) {
        look({x, 0, 5});
        step();
        return take();
    };

    EXPECT_EQ(gazeAt(0), (Journal{"Shelf:Enter"}));
    EXPECT_EQ(gazeAt(2), (Journal{"Bread:Enter"}));
    // Once disabled, Bread can receive no Exit, and the hover falls to Shelf.
    bread.setEnabled(false);
    EXPECT_EQ(gazeAt(2), Journal{});  // the shelf is entered already
    EXPECT_EQ(gazeAt(4), (Journal{"Shelf:Exit", "Till:Enter"}));

    bread.setEnabled(true);
    // Coming from Till, the gaze enters Bread without entering Shelf. Disabling Bread then gives
    // Shelf its Enter in the next frame, although the gaze has not moved.
    EXPECT_EQ(gazeAt(2), (Journal{"Till:Exit", "Bread:Enter"}));
    bread.setEnabled(false);
    EXPECT_EQ(gazeAt(2), (Journal{"Shelf:Enter"}));
    // Bread handles events again before the next step, so it gets the Exit even though the hover
    // had passed to Shelf.
    bread.setEnabled(true);
    EXPECT_EQ(gazeAt(0), (Journal{"Bread:Exit"}));  // left inside the shelf, which stays entered
}

TEST_F(GazeEvents, ClickNeedsTheReleaseOnTheSameClickHandler) {
    SceneObject& shelf = group("Shelf");
    handler<Recorder>(shelf);
    box("Milk", 0, 5, &shelf);
    box("Bread", 2, 5, &shelf);
    handler<Recorder>(box("Till", 4, 5));

    look({0, 0, 5});
    hold(true);
    // The hit object changes from Milk to Bread, but both lead up to Shelf. The click compares
    // handlers, not hit objects, so it still counts.
    look({2, 0, 5});
    hold(false);
    EXPECT_EQ(take(), (Journal{"Shelf:Enter", "Shelf:Down", "Shelf:Click", "Shelf:Up"}));

    look({0, 0, 5});
    hold(true);
    // The release finds Till where the press found Shelf, so there is no Click. The hover moves
    // first, and Up still goes to Shelf because it took the press.
    look({4, 0, 5});
    hold(false);
    EXPECT_EQ(take(), (Journal{"Shelf:Down", "Shelf:Exit", "Till:Enter", "Shelf:Up"}));
}

TEST_F(GazeEvents, EventDataCarriesTheLeftButtonTheHitAndThePressedObject) {
    SceneObject& shelf = group("Shelf");
    Recorder& recorder = handler<Recorder>(shelf);
    SceneObject& milk = box("Milk", 0, 5, &shelf);

    look({0, 0, 5});
    hold(true);
    EXPECT_EQ(recorder.last.button, PointerButton::Left);
    EXPECT_EQ(recorder.last.pointerCurrentRaycast.object.get(), &milk);
    // A unit box centred at z = 5 has its near face at 5 - 0.5 = 4.5.
    EXPECT_NEAR(recorder.last.pointerCurrentRaycast.worldPosition.z, 4.5f, 1e-4f);
    hold(false);
    // The last event is now Up, which still carries the press. pointerPress names the object that
    // handled it, Shelf, while the raycast names the object that was hit, Milk.
    EXPECT_EQ(recorder.last.pointerPress.get(), &shelf);

    // Data can also be asked for between frames; it holds the hit of the latest step.
    const PointerEventData made = events.getComponent<EventSystem>()->pointerEventData();
    EXPECT_EQ(made.button, PointerButton::Left);
    EXPECT_EQ(made.pointerCurrentRaycast.object.get(), &milk);
}

TEST_F(GazeEvents, DispatchByCodeReachesTheFirstHandlerUpwards) {
    SceneObject& shelf = group("Shelf");
    handler<Recorder>(shelf);
    SceneObject& milk = box("Milk", 0, 5, &shelf);
    // Taken before any step: dispatch by code goes to the object it is given, whatever the gaze
    // hits.
    const PointerEventData data = events.getComponent<EventSystem>()->pointerEventData();

    EXPECT_EQ(EventSystem::executeHierarchy(milk, PointerEventKind::Click, data).get(), &shelf);
    // execute tries the given object alone and does not climb, so it returns false and writes
    // nothing to the journal.
    EXPECT_FALSE(EventSystem::execute(milk, PointerEventKind::Click, data));
    EXPECT_EQ(EventSystem::executeHierarchy(box("Loose", 9, 9), PointerEventKind::Down, data).get(), nullptr);
    EXPECT_EQ(take(), (Journal{"Shelf:Click"}));
}

namespace {

// A gaze target as the scene binds it: counts the operations the trigger calls.
struct GazeTarget : engine::Component {
    // Null until the test sets it after loading, because the scene creates the component. It must
    // be set before an event arrives, as note() dereferences it.
    Journal* journal = nullptr;
    void note(const char* op) { journal->push_back(object().name() + "." + op); }
    // NOLINTBEGIN(readability-identifier-naming): the gaze target's operations, as scene files bind them
    void OnGazeEnter() { note("OnGazeEnter"); }
    void OnGazeExit() { note("OnGazeExit"); }
    void OnGazeTrigger() { note("OnGazeTrigger"); }
    // NOLINTEND(readability-identifier-naming)
};

struct GazeSceneFile : ::testing::Test {
    Journal journal;
    engine::World world{{.consoleLog = false}};

    GazeSceneFile() {
        // Registration comes before loading, since the scene text names components and operations
        // by string.
        engine::render::registerRenderTypes(world.types());
        registerGazeTypes(world.types());
        world.types()
            .add<GazeTarget>("GazeTarget")
            .operation("OnGazeEnter", &GazeTarget::OnGazeEnter)
            .operation("OnGazeExit", &GazeTarget::OnGazeExit)
            .operation("OnGazeTrigger", &GazeTarget::OnGazeTrigger);
    }

    // The camera with its reticle, the event system, and a product whose model is hit.
    static std::string sceneWith(const std::string& productComponents) {
        // Takes the product's components as JSON objects separated by commas, without the
        // brackets. The collider sits on the child Model, so events have to climb to Product.
        return R"({"objects": [
            {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}],
             "children": [{"name": "Reticle", "components": [{"type": "ReticlePointer"}]}]},
            {"name": "EventSystem", "components": [{"type": "PointerInputModule"}]},
            {"name": "Product", "position": [0, 0, 5], "components": [)" +
               productComponents + R"(],
             "children": [{"name": "Model", "components": [{"type": "BoxCollider"}]}]}]})";
    }
    // Returns an empty string on success, otherwise one line that starts with the scene's path.
    std::string load(const std::string& text) { return loadScene(world, text, "scenes/Gaze.json"); }
    void hold(bool held) {
        world.input().next().setButton("Fire1", held);
        world.step(0.02);
    }
};

}  // namespace

TEST_F(GazeSceneFile, EventTriggerCallsTheBoundOperations) {
    ASSERT_EQ(load(sceneWith(R"({"type": "GazeTarget"}, {"type": "EventTrigger", "triggers": [
        {"event": "PointerEnter", "calls": [{"target": ".", "component": "GazeTarget", "operation": "OnGazeEnter"}]},
        {"event": "PointerExit", "calls": [{"target": ".", "component": "GazeTarget", "operation": "OnGazeExit"}]},
        {"event": "PointerClick", "calls": [{"target": ".", "component": "GazeTarget", "operation": "OnGazeTrigger"},
                                            {"target": ".", "component": "GazeTarget", "operation": "OnGazeEnter"}]},
        {"event": "PointerClick",
         "calls": [{"target": ".", "component": "GazeTarget", "operation": "OnGazeExit"}]}]})")),
              "");
    world.scene().find("Product")->getComponent<GazeTarget>()->journal = &journal;

    // A frame without the button gives Enter alone. The press adds nothing, since no entry handles
    // PointerDown, and the release gives the click.
    hold(false);
    hold(true);
    hold(false);
    world.scene().find("Camera")->transform().setEulerAngles({0, 90, 0});
    hold(false);
    // Both PointerClick entries run, in the order written: OnGazeTrigger and OnGazeEnter from the
    // first, OnGazeExit from the second. The last OnGazeExit comes from turning the camera away.
    EXPECT_EQ(journal, (Journal{"Product.OnGazeEnter", "Product.OnGazeTrigger", "Product.OnGazeEnter",
                                "Product.OnGazeExit", "Product.OnGazeExit"}));
}

TEST_F(GazeSceneFile, AnEntryWithoutCallsStillStopsTheEventThere) {
    ASSERT_EQ(load(sceneWith(R"({"type": "GazeTarget"}, {"type": "EventTrigger", "triggers": [
        {"event": "PointerClick",
         "calls": [{"target": ".", "component": "GazeTarget", "operation": "OnGazeTrigger"}]}]})")),
              "");
    SceneObject& model = *world.scene().find("Product/Model");
    // The entry has no calls but makes Model the nearest click handler, so the click stops there
    // and Product's bound operation does not run.
    model.addComponent<EventTrigger>().triggers.push_back({PointerEventKind::Click, {}});
    world.scene().find("Product")->getComponent<GazeTarget>()->journal = &journal;

    hold(true);
    hold(false);
    EXPECT_EQ(journal, Journal{});
}

TEST_F(GazeSceneFile, BadTriggersAndClickSettingsFailWithOneLine) {
    // Each message names the object, the component's field and, for triggers, the item counted
    // from 0, then what is wrong.
    const struct {
        const char* name;
        std::string components;
        std::string message;
    } cases[] = {
        {"unknown event kind", R"({"type": "EventTrigger", "triggers": [{"event": "PointerHover", "calls": []}]})",
         R"(Product: EventTrigger.triggers: item 0: expected one of "PointerEnter" "PointerExit" "PointerDown" )"
         R"("PointerClick" "PointerUp", found "PointerHover")"},
        {"entry without calls", R"({"type": "EventTrigger", "triggers": [{"event": "PointerClick"}]})",
         R"(Product: EventTrigger.triggers: item 0: expected {"event": kind, "calls": [bindings]}, )"
         R"(found {"event":"PointerClick"})"},
        {"unknown operation",
         R"({"type": "GazeTarget"}, {"type": "EventTrigger", "triggers": [{"event": "PointerClick",
             "calls": [{"target": ".", "component": "GazeTarget", "operation": "Buy"}]}]})",
         R"(Product: EventTrigger.triggers: item 0: GazeTarget has no operation "Buy")"},
        {"no such mouse button", R"({"type": "PointerInputModule", "click": {"mouseButton": 3}})",
         R"(Product: PointerInputModule.click: expected a virtual button name or {"mouseButton": 0, 1 or 2}, )"
         R"(found {"mouseButton":3})"},
        {"empty button name", R"({"type": "PointerInputModule", "click": ""})",
         R"(Product: PointerInputModule.click: expected a virtual button name or {"mouseButton": 0, 1 or 2}, )"
         R"(found "")"},
    };
    // The cases load into one world, so a failed load must not disturb the next.
    for (const auto& c : cases) EXPECT_EQ(load(sceneWith(c.components)), "scenes/Gaze.json: " + c.message) << c.name;
}
