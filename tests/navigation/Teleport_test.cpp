/*
 * Steps a small world through the teleport's timed behaviour and compares positions, visible
 * buttons, fade alpha and log texts at exact moments. TeleportTest wires player, motor, fader,
 * buttons and points before the first frame; many tests then call startAndUnlock, because the
 * start hides the panel and locks it for a second. A section move switches the motor off and fades
 * out for a second, eases the player to its point, then frees the motor and fades in, so times are
 * counted from the request. TeleportSceneFile covers the fields and operations that scene files
 * reach by name.
 */
#include "navigation/Teleport.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "navigation/NavigationLogTexts.h"
#include "navigation/NavigationTypes.h"
#include "navigation/RandomHop.h"
#include "platform/CameraFader.h"
#include "platform/CharacterMotor.h"
#include "platform/PlayerTypes.h"
#include "store/SectionPanel.h"
#include "tests/ExpectNear.h"
#include "tests/LoadScene.h"
#include "tests/ScratchFolder.h"
#include "tests/store/RecordingObserver.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec3;
using engine::render::Material;
using engine::render::MeshRenderer;
using navigation::Teleport;

// Exact in binary, so elapsed times such as 2.25 can be compared with plain equality.
constexpr double kTeleportFrame = 0.25;

// A scenes folder with an empty "MainMenu", for the menu return to load.
struct MenuFolder {
    ScratchFolder folder{"teleport-scenes"};
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before a world looks for it.
    MenuFolder() { std::ofstream(folder.path() / "MainMenu.json") << R"({"objects": []})"; }
};

// The player with its motor at the origin, a fader, seven buttons and seven points, and the teleport
// on a renderer under a shelf. Nothing has started until the first frame.
struct TeleportTest : ::testing::Test {
    // Declared before the world, which takes its scenes directory from this folder, and so
    // destroyed after it.
    MenuFolder menu;
    engine::World world{{.scenesDirectory = menu.folder.path(), .consoleLog = false}};
    engine::LogCapture logged{world.log()};
    engine::Scene& scene = world.scene();
    SceneObject& player = scene.createObject("Player");
    platform::CharacterMotor& motor = player.addComponent<platform::CharacterMotor>();
    platform::CameraFader& fader = scene.createObject("Fader").addComponent<platform::CameraFader>();
    SceneObject& shelf = scene.createObject("Shelf");
    // Placed under a shelf that is moved away from the origin, so local and world positions differ
    // and a mix-up of the two shows.
    SceneObject& self = scene.createObject("Teleport", &shelf);
    MeshRenderer& renderer = self.addComponent<MeshRenderer>();
    Teleport& teleport = self.addComponent<Teleport>();
    // The index ties the arrays together: buttons[i] and points[i] belong to the section that
    // buttonFields[i] and pointFields[i] name. The scene owns the objects, so a pointer is no
    // longer usable once a test destroys its object.
    std::array<SceneObject*, 7> buttons{};
    std::array<SceneObject*, 7> points{};

    // The fields in the order Milk, Meat, Fish, Cheese, Drink, Frozen, Cereals.
    std::array<engine::Ref<SceneObject> Teleport::*, 7> buttonFields{&Teleport::MilkButton,   &Teleport::MeatButton,
                                                                     &Teleport::FishButton,   &Teleport::CheeseButton,
                                                                     &Teleport::DrinkButton,  &Teleport::FrozenButton,
                                                                     &Teleport::CerealsButton};
    // Must keep the order of buttonFields, since the constructor fills both with one index.
    std::array<engine::Ref<SceneObject> Teleport::*, 7> pointFields{&Teleport::MilkPoint,   &Teleport::MeatPoint,
                                                                    &Teleport::FishPoint,   &Teleport::CheesePoint,
                                                                    &Teleport::DrinkPoint,  &Teleport::FrozenPoint,
                                                                    &Teleport::CerealsPoint};

    TeleportTest() {
        player.setTag("Player");
        shelf.transform().setPosition({10.0f, 0.0f, 0.0f});
        self.transform().setLocalPosition({0.0f, 2.0f, 0.0f});
        for (size_t i = 0; i < buttons.size(); ++i) {
            buttons[i] = &scene.createObject("Button" + std::to_string(i));
            points[i] = &scene.createObject("Point" + std::to_string(i));
            // Gives each section a spot of its own, none at the player's origin: Milk at (1, 0.5,
            // 0), Fish at (3, 0.5, -4). Where the player stands tells which move ran.
            points[i]->transform().setPosition({static_cast<float>(i + 1), 0.5f, -2.0f * static_cast<float>(i)});
            teleport.*buttonFields[i] = *buttons[i];
            teleport.*pointFields[i] = *points[i];
        }
        teleport.CameraFade = fader;
    }

    void run(double seconds, double dt = kTeleportFrame) {
        // The small margin keeps rounding in the sum from adding a frame. A time that is no
        // multiple of dt is rounded up: 0.6 s at 0.25 takes three frames.
        for (double t = 0.0; t < seconds - 1e-9; t += dt) world.step(dt);
    }
    // Starts the teleport in a first frame and lets the set-up's panel lock run out a second later.
    void startAndUnlock() {
        // Five frames. Called again later in a test, it starts nothing anew and only lets a lock
        // or a finished move run out.
        run(kTeleportFrame + 1.0);
        // Drops what the start logged, so later checks see only the messages of the calls under
        // test.
        logged.clear();
    }
    int shownButtons() const {
        int shown = 0;
        // Reads all seven objects, whether or not the teleport still refers to them, so it must
        // not be called after a button was destroyed.
        for (const SceneObject* b : buttons) shown += b->activeSelf() ? 1 : 0;
        return shown;
    }
};

TEST_F(TeleportTest, StartHidesThePanelAndLocksItForASecond) {
    world.step(kTeleportFrame);
    EXPECT_EQ(shownButtons(), 0);
    // Comes right after the start's own hide and is dropped by its lock, as is the call 0.75 s
    // later.
    teleport.ActiveTeleport();
    run(0.75);
    teleport.showTeleportButtons(true);
    EXPECT_EQ(shownButtons(), 0);
    run(0.25);  // a second since the start
    teleport.ActiveTeleport();
    EXPECT_EQ(shownButtons(), 7);
}

TEST_F(TeleportTest, TheLockDropsEveryCallWithinASecondOfAnAcceptedOne) {
    const struct {
        double later;
        bool show;
        int shownAfter;
    } cases[] = {
        {0.25, false, 7},  // a hide right after the show is dropped
        {0.75, false, 7},
        {0.75, true, 7},
        {1.0, false, 0},  // the lock has run out
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.later);
        startAndUnlock();
        teleport.showTeleportButtons(true);
        ASSERT_EQ(shownButtons(), 7);
        run(c.later);
        teleport.showTeleportButtons(c.show);
        EXPECT_EQ(shownButtons(), c.shownAfter);
        run(1.0);
        // Puts the panel back whatever the case did. The lock this call takes is outlasted by
        // startAndUnlock at the top of the next case.
        teleport.showTeleportButtons(true);
    }
}

TEST_F(TeleportTest, ActiveTeleportTogglesByTheMilkButtonAndNeedsIt) {
    startAndUnlock();
    teleport.ActiveTeleport();
    EXPECT_EQ(shownButtons(), 7);
    // Lets the lock of the last toggle run out; otherwise the next one would be dropped and prove
    // nothing about the milk button.
    run(1.0);
    buttons[3]->setActive(false);  // the milk button alone stands for the panel
    teleport.ActiveTeleport();
    EXPECT_EQ(shownButtons(), 0);
    run(1.0);
    // Without the milk button the toggle has nothing to read the panel's state from, so it does
    // nothing and the other six buttons stay hidden.
    teleport.MilkButton.reset();
    teleport.ActiveTeleport();
    EXPECT_EQ(shownButtons(), 0);
}

TEST_F(TeleportTest, AbsentButtonsAreSkipped) {
    // Two kinds of absence: here the reference is emptied, while the next line destroys the object
    // and leaves the teleport's reference to it in place. Both happen before the start, which
    // already walks over the buttons.
    teleport.FishButton.reset();
    scene.destroyImmediate(*buttons[5]);
    startAndUnlock();
    teleport.showTeleportButtons(true);
    EXPECT_TRUE(buttons[0]->activeSelf());
    EXPECT_TRUE(buttons[6]->activeSelf());
    EXPECT_TRUE(buttons[2]->activeSelf());  // never hidden: the teleport does not know it
    EXPECT_TRUE(logged.entries().empty());
}

struct SectionCase {
    const char* name;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*move)(Teleport&);
    size_t point;
};

// The meat section's operation is called TeleportMeal; it goes to point 1, the one held in
// MeatPoint.
const SectionCase kSections[] = {
    {"Milk", [](Teleport& t) { t.TeleportMilk(); }, 0},       {"Meal", [](Teleport& t) { t.TeleportMeal(); }, 1},
    {"Fish", [](Teleport& t) { t.TeleportFish(); }, 2},       {"Cheese", [](Teleport& t) { t.TeleportCheese(); }, 3},
    {"Drink", [](Teleport& t) { t.TeleportDrink(); }, 4},     {"Frozen", [](Teleport& t) { t.TeleportFrozen(); }, 5},
    {"Cereals", [](Teleport& t) { t.TeleportCereals(); }, 6},
};

TEST_F(TeleportTest, EachSectionMoveWaitsForTheFadeThenEasesThePlayerToItsPoint) {
    startAndUnlock();
    for (const SectionCase& c : kSections) {
        SCOPED_TRACE(c.name);
        // Read anew for each section, because the player sets out from where the last move left
        // it.
        const Vec3 from = player.transform().position();
        const Vec3 to = points[c.point]->transform().position();
        c.move(teleport);
        // The motor goes off and the fade begins within the call itself, before any frame has run.
        EXPECT_FALSE(motor.isEnabled());
        EXPECT_TRUE(fader.isFading());
        // Still inside the one-second wait, so the player has not moved.
        run(0.75);
        expectNear(player.transform().position(), from);
        run(0.75);  // half a second of motion: t = 0.75 after the frame at 1.5 s
        // The share is 3t² - 2t³ at t = 0.75: 1.6875 - 0.84375 = 0.84375. The frame that ends the
        // wait at 1.0 s already makes the first step, to t = 0.25.
        expectNear(player.transform().position(), from + (to - from) * 0.84375f);
        // At 1.75 s t reaches 1 and the player is at its point, but the move ends only in the
        // following frame, so the motor is still off.
        run(0.25);
        expectNear(player.transform().position(), to);
        EXPECT_FALSE(motor.isEnabled());
        run(0.25);
        EXPECT_EQ(player.transform().position(), to);
        EXPECT_TRUE(motor.isEnabled());
        EXPECT_TRUE(fader.isFading());  // fading back in
        // The fade in has to finish here, or the next section would begin with a fade already
        // running.
        run(1.0);
        EXPECT_EQ(fader.alpha(), 0.0f);
    }
}

TEST_F(TeleportTest, ASectionRequestDuringAMoveIsIgnored) {
    startAndUnlock();
    teleport.TeleportMilk();
    // At 1.25 s the player is in the middle of the eased motion.
    run(1.25);
    teleport.TeleportFish();
    run(0.75);
    EXPECT_EQ(player.transform().position(), points[0]->transform().position());
    // A further second shows that the request for Fish was dropped and not kept for later.
    run(1.0);
    EXPECT_EQ(player.transform().position(), points[0]->transform().position());
    teleport.TeleportFish();  // the move has ended: accepted
    run(2.0);
    EXPECT_EQ(player.transform().position(), points[2]->transform().position());
}

TEST_F(TeleportTest, EachAcceptedSectionMoveIsReportedWithItsSectionAndEnds) {
    startAndUnlock();
    // Created after the start, so it records only what the moves below report.
    store::test::RecordingObserver recorded{world};
    teleport.TeleportMeal();
    run(1.0);
    teleport.TeleportFish();  // ignored: the move runs
    // Brings the time to 2.25 s, past the end of the move at 2.0 s, so the landing is reported and
    // the next request is accepted.
    run(1.25);
    teleport.TeleportCereals();
    // The ignored Fish request leaves no trace, and Cereals has no landing because no frame runs
    // after its request.
    EXPECT_EQ(recorded.events, (std::vector<std::string>{"section Meat", "landed Meat", "section Cereals"}));
    ASSERT_EQ(recorded.to.size(), 2u);
    EXPECT_EQ(recorded.from[0], Vec3(0.0f));
    EXPECT_EQ(recorded.to[0], points[1]->transform().position());
    // The second move sets out from the first one's point, so the observer gets the player's real
    // position and not the origin.
    EXPECT_EQ(recorded.from[1], points[1]->transform().position());
    EXPECT_EQ(recorded.to[1], points[6]->transform().position());
}

TEST_F(TeleportTest, AMoveSoonAfterOpeningThePanelLeavesItOpen) {
    startAndUnlock();
    teleport.ActiveTeleport();
    run(0.5);
    // The move tries to hide the panel, but the lock taken by opening it half a second earlier
    // drops that call. The move itself does not depend on the lock.
    teleport.TeleportCheese();
    EXPECT_EQ(shownButtons(), 7);
    run(2.0);
    EXPECT_EQ(player.transform().position(), points[3]->transform().position());
    EXPECT_EQ(shownButtons(), 7);
    teleport.TeleportDrink();  // with the lock free, a move hides the panel
    EXPECT_EQ(shownButtons(), 0);
}

TEST_F(TeleportTest, WithoutAFaderAMoveStillWaitsASecond) {
    teleport.CameraFade.reset();
    startAndUnlock();
    teleport.TeleportFrozen();
    run(1.0);
    // By now the first eased step may have been made, so the check is only that the player has not
    // arrived; an immediate jump would fail it.
    EXPECT_NE(player.transform().position(), points[5]->transform().position());
    run(1.0);
    EXPECT_EQ(player.transform().position(), points[5]->transform().position());
    EXPECT_TRUE(motor.isEnabled());
    // The fader still exists in the scene but is no longer linked, and the teleport must not find
    // it by itself.
    EXPECT_FALSE(fader.isFading());
    EXPECT_EQ(fader.alpha(), 0.0f);
}

TEST_F(TeleportTest, AFrameLongerThanTheMotionEndsTheMoveOneFrameLater) {
    startAndUnlock();
    teleport.TeleportMilk();
    // The motion must stop at the target and not overshoot, though the frame is five times as long
    // as the whole ease.
    world.step(5.0);  // the wait ends and the only eased step reaches the target
    EXPECT_EQ(player.transform().position(), points[0]->transform().position());
    EXPECT_FALSE(motor.isEnabled());
    // The motor is freed by the step after the arrival, however short that step is.
    world.step(kTeleportFrame);
    EXPECT_TRUE(motor.isEnabled());
}

// Seconds from the request to the first frame that shows the view coming back.
double fadeInSeen(TeleportTest& test) {
    test.teleport.TeleportMilk();
    double elapsed = 0.0;
    bool dark = false;
    while (elapsed < 10.0) {
        test.world.step(kTeleportFrame);
        elapsed += kTeleportFrame;
        dark = dark || test.fader.alpha() == 1.0f;
        if (dark && test.fader.alpha() < 1.0f) return elapsed;
    }
    return -1.0;
}

TEST_F(TeleportTest, TheFadeInWaitsForALongFadeOut) {
    // The move is over at 2.0 s. With a 1 s fade the view returns from there and shows at 2.25 s.
    // A 2.5 s fade is still running then, so another second passes and the change shows at 3.25 s;
    // at 3.5 s it takes two such waits.
    const struct {
        float fadeDuration;
        double seen;  // the fade in starts a frame earlier
    } cases[] = {
        {1.0f, 2.25},  // the fade out is over when the move ends
        {2.5f, 3.25},  // one more second
        {3.5f, 4.25},  // two more seconds
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fadeDuration);
        startAndUnlock();
        fader.fadeDuration = c.fadeDuration;
        // From the second case on the player already stands at the milk point; such a move still
        // takes its full time, so the numbers hold for each case.
        EXPECT_EQ(fadeInSeen(*this), c.seen);
        // The fade in began a frame before it was seen, so its full duration is enough for it to
        // finish.
        run(c.fadeDuration);
        EXPECT_EQ(fader.alpha(), 0.0f);
    }
}

TEST_F(TeleportTest, AFadeOutLongerThanBothWaitsStillEndsInAFadeIn) {
    startAndUnlock();
    fader.fadeDuration = 4.5f;
    const double seen = fadeInSeen(*this);
    // Both extra waits are used up at 4.0 s with the fade out still running. The view may come
    // back only once it is dark at 4.5 s, which leaves the frames at 4.75 s and 5.0 s.
    EXPECT_GT(seen, 4.5);
    EXPECT_LE(seen, 5.0);
    run(5.0);
    EXPECT_EQ(fader.alpha(), 0.0f);
}

TEST_F(TeleportTest, TheMenuReturnFadesOutAndLoadsTheMenuASecondLater) {
    startAndUnlock();
    teleport.ReturnToMainMenu();
    EXPECT_TRUE(fader.isFading());
    run(0.75);
    // Compares addresses: until the second is over, the world still holds the very scene the
    // fixture was built on.
    EXPECT_EQ(&world.scene(), &scene);
    world.step(kTeleportFrame);
    // The scene is asked for anew, because the fixture's own reference names the one that was
    // replaced.
    EXPECT_EQ(world.scene().name(), "MainMenu");
}

TEST_F(TeleportTest, TheMenuReturnWithoutAFaderStillLoadsTheMenu) {
    teleport.CameraFade.reset();
    startAndUnlock();
    teleport.ReturnToMainMenu();
    run(1.0);
    EXPECT_EQ(world.scene().name(), "MainMenu");
}

TEST(RandomHop, TheHeightIsRaisedToHalfTheDistanceAtLeast) {
    // The spots fit a distance of 1.5 + 2r and an upward share of at least 0.5. For (1, 0, 0) with
    // r = 0.5 the distance is 2.5, so x is 2.5 and y is raised to 1.25. A share of 0.8 is above
    // the floor and stays.
    const struct {
        Vec3 direction;
        float r;
        Vec3 spot;
    } cases[] = {
        {{0, -1, 0}, 0.0f, {0, 0.75f, 0}},  // straight down still ends above the parent
        {{0, -1, 0}, 1.0f, {0, 1.75f, 0}},        {{0, 1, 0}, 1.0f, {0, 3.5f, 0}},
        {{1, 0, 0}, 0.5f, {2.5f, 1.25f, 0}},  // not normalised again
        {{0, 0.8f, 0.6f}, 0.0f, {0, 1.2f, 0.9f}},
    };
    for (const auto& c : cases) expectNear(navigation::hopPosition(c.direction, c.r), c.spot);
}

TEST_F(TeleportTest, TheGazeTriggerHopsNearTheParentAndResetBringsItBack) {
    startAndUnlock();
    const Vec3 parentPosition = shelf.transform().position();
    // The hop is random, so many tries are held against limits: the lowest height is half the
    // shortest distance, 0.5 * 1.5 = 0.75, and the greatest reach is 3.5 in height or sideways.
    for (int i = 0; i < 200; ++i) {
        teleport.OnGazeTrigger();
        const Vec3 local = self.transform().localPosition();
        EXPECT_GE(local.y, 0.75f);
        EXPECT_LE(local.y, 3.5f);
        EXPECT_LE(glm::length(Vec3(local.x, 0.0f, local.z)), 3.5f);
        // The shelf is neither turned nor scaled, so world minus local position must give the
        // shelf's own: the hop is measured from the parent and does not move it.
        expectNear(self.transform().position() - local, parentPosition);
    }
    EXPECT_EQ(logged.texts(), std::vector<std::string>(200, navigation::log_texts::kTeleportRandomly));
    logged.clear();
    teleport.Reset();
    EXPECT_EQ(self.transform().localPosition(), Vec3(0.0f, 2.0f, 0.0f));
    teleport.Recenter();
    // Recenter logs its name and leaves the object where Reset put it.
    EXPECT_EQ(self.transform().localPosition(), Vec3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(logged.texts(), (std::vector<std::string>{"Reset", "Recenter"}));
}

TEST_F(TeleportTest, ResetReturnsToThePositionTakenAtStart) {
    world.step(kTeleportFrame);
    // Moved only after the first frame, so a Reset that used the current position, or the origin,
    // would be caught.
    self.transform().setLocalPosition({5.0f, 5.0f, 5.0f});
    teleport.Reset();
    EXPECT_EQ(self.transform().localPosition(), Vec3(0.0f, 2.0f, 0.0f));
}

TEST_F(TeleportTest, TheHighlightUsesTheMaterialsOnlyWhenBothAreSet) {
    // Both materials use the same shader, so the checks below tell them apart by address and not
    // by look.
    auto inactive = std::make_shared<Material>("unlit");
    auto gazed = std::make_shared<Material>("unlit");
    const struct {
        const char* name;
        std::shared_ptr<Material> inactive, gazed;
        bool byMaterial;
    } cases[] = {
        {"none", nullptr, nullptr, false},
        {"inactive only", inactive, nullptr, false},
        {"gazed only", nullptr, gazed, false},
        {"both", inactive, gazed, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No frame has run, so the gaze handlers are used here on a teleport that has not started.
        teleport.inactiveMaterial = c.inactive;
        teleport.gazedAtMaterial = c.gazed;
        teleport.OnGazeEnter();
        EXPECT_TRUE(teleport.isGazedAt());
        // With only one of the two materials set, that one is ignored as well, and the highlight
        // falls back to plain green or red.
        if (c.byMaterial)
            EXPECT_EQ(&renderer.drawnMaterial(0), gazed.get());
        else
            EXPECT_EQ(renderer.drawnMaterial(0).color(), Color::green());
        teleport.OnGazeExit();
        EXPECT_FALSE(teleport.isGazedAt());
        if (c.byMaterial)
            EXPECT_EQ(&renderer.drawnMaterial(0), inactive.get());
        else
            EXPECT_EQ(renderer.drawnMaterial(0).color(), Color::red());
    }
}

TEST_F(TeleportTest, StartShowsTheInactiveHighlight) {
    world.step(kTeleportFrame);
    EXPECT_FALSE(teleport.isGazedAt());
    EXPECT_EQ(renderer.drawnMaterial(0).color(), Color::red());
}

TEST_F(TeleportTest, WithoutAPlayerNoSectionMoves) {
    // The player is found by its tag, so changing it before the first frame leaves the teleport
    // without one although the object exists.
    player.setTag("Untagged");
    startAndUnlock();
    teleport.TeleportMilk();
    run(2.0);
    // The request must have no side effect at all: a motor switched off or a fade begun here would
    // have no move to undo it.
    EXPECT_EQ(player.transform().position(), Vec3(0.0f));
    EXPECT_TRUE(motor.isEnabled());
    EXPECT_FALSE(fader.isFading());
}

TEST_F(TeleportTest, WithoutAPlayerTheStartReportsIt) {
    player.setTag("Untagged");
    world.step(kTeleportFrame);
    ASSERT_EQ(logged.entries().size(), 1u);
    EXPECT_EQ(logged.entries()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(logged.entries()[0].text, navigation::log_texts::kTeleportWithoutPlayer);
    // The context is the path through the parent, which tells apart objects of the same name.
    EXPECT_EQ(logged.entries()[0].context, "Shelf/Teleport");
}

TEST_F(TeleportTest, WithoutARendererTheStartReportsItAndTheGazeChangesNothingElse) {
    scene.destroyImmediate(renderer);
    world.step(kTeleportFrame);
    EXPECT_EQ(logged.texts(engine::LogLevel::Error),
              (std::vector<std::string>{navigation::log_texts::kTeleportWithoutRenderer}));
    teleport.OnGazeEnter();
    // The gazed-at state is kept apart from the drawing, so it changes even with nothing to
    // colour.
    EXPECT_TRUE(teleport.isGazedAt());
}

TEST_F(TeleportTest, AbsentPointsAndMotorAreSkippedSilently) {
    scene.destroyImmediate(motor);
    teleport.MeatPoint.reset();
    // Points are treated like the buttons: an emptied reference and a destroyed object both count
    // as absent.
    scene.destroyImmediate(*points[2]);
    startAndUnlock();
    teleport.TeleportMeal();
    teleport.TeleportFish();
    // Both requests are turned down before the fade begins. They must not count as a running move
    // either, or the Drink request below would be ignored.
    EXPECT_FALSE(fader.isFading());
    teleport.TeleportDrink();
    run(2.0);
    // The missing motor stops nothing: the player is moved through its transform.
    EXPECT_EQ(player.transform().position(), points[4]->transform().position());
    EXPECT_TRUE(logged.entries().empty());
}

TEST_F(TeleportTest, APlayerDestroyedDuringAMoveStillGetsTheViewBack) {
    startAndUnlock();
    teleport.TeleportMilk();
    run(1.25);
    // In the middle of the motion, with the screen dark: the move has lost its player but still
    // has to run on to its fade in.
    scene.destroyImmediate(player);
    run(1.0);
    EXPECT_TRUE(fader.isFading());
    run(1.0);
    EXPECT_EQ(fader.alpha(), 0.0f);
    teleport.TeleportFish();
    // With the player gone, a new request is refused and must not darken the screen again.
    EXPECT_FALSE(fader.isFading());
}

TEST_F(TeleportTest, DeactivatingTheTeleportMidMoveFreesTheMotorAndTheLock) {
    startAndUnlock();
    teleport.ActiveTeleport();
    teleport.TeleportMilk();
    run(0.5);
    // Half a second in, both the move's wait and the panel's lock are still running, so each must
    // be released by the deactivation and not by time.
    self.setActive(false);
    // Checked without a frame in between: the motor is given back at once, since the player could
    // otherwise not walk while the teleport is off.
    EXPECT_TRUE(motor.isEnabled());
    self.setActive(true);
    // Only half a second after the panel was opened, so this hide is accepted only if the lock is
    // gone.
    teleport.showTeleportButtons(false);
    EXPECT_EQ(shownButtons(), 0);
    teleport.TeleportFish();
    run(2.0);
    // Ends at Fish: the broken-off move neither blocks the new request nor goes on to Milk.
    EXPECT_EQ(player.transform().position(), points[2]->transform().position());
}

TEST_F(TeleportTest, TheCheckoutHidesTheButtonsOfAnInactiveTeleportWithoutAWord) {
    startAndUnlock();
    teleport.ActiveTeleport();
    // The lock has to run out before the deactivation, so that the hide below is tested on its own
    // merits.
    run(1.0);
    self.setActive(false);
    // The call goes through the SectionPanel base, the interface by which the panel can be hidden
    // without knowing the teleport.
    store::SectionPanel& panel = teleport;
    panel.showTeleportButtons(false);
    EXPECT_EQ(shownButtons(), 0);
    EXPECT_TRUE(logged.entries().empty());
}

// Scene files: every designer field with a material file, and the gaze events bound to the teleport.
struct TeleportSceneFile : ::testing::Test {
    ScratchFolder folder{"teleport-scene-file"};
    engine::World world{{.scenesDirectory = folder.path(), .consoleLog = false}};

    TeleportSceneFile() {
        // The types have to be registered before a load, as the scene text names its components by
        // type.
        engine::render::registerRenderTypes(world.types());
        platform::registerPlayerTypes(world.types());
        navigation::registerNavigationTypes(world.types());
        // Written next to the scene file, so the scenes can name the material files without a
        // folder.
        std::ofstream(folder.path() / "Grey.material") << R"({"shader": "unlit", "color": [0.5, 0.5, 0.5, 1]})";
        std::ofstream(folder.path() / "Lit.material") << R"({"shader": "unlit", "color": [1, 1, 0, 1]})";
    }
    // Returns the error text, which is empty when the load succeeded.
    std::string load(const std::string& text) {
        return loadScene(world, text, (folder.path() / "Store.json").string());
    }
};

TEST_F(TeleportSceneFile, EveryDesignerFieldIsRead) {
    std::string objects = R"({"name": "Fader", "components": [{"type": "CameraFader"}]})";
    std::string fields = R"("inactiveMaterial": "Grey.material", "gazedAtMaterial": "Lit.material")";
    // Each section adds two empty objects and two fields that name them: Milk gives objects
    // "MilkB" and "MilkP", with MilkButton and MilkPoint set to those names.
    for (const char* section : {"Milk", "Meat", "Fish", "Cheese", "Drink", "Frozen", "Cereals"}) {
        objects += std::string(R"(, {"name": ")") + section + R"(B"}, {"name": ")" + section + R"(P"})";
        fields += std::string(R"(, ")") + section + R"(Button": ")" + section + R"(B", ")" + section + R"(Point": ")" +
                  section + R"(P")";
    }
    ASSERT_EQ(load(R"({"objects": [)" + objects + R"(, {"name": "Teleport", "components": [{"type": "Teleport", )" +
                   fields + R"(, "CameraFade": "Fader"}]}]})"),
              "");
    const engine::Scene& scene = world.scene();
    const auto& teleport = *scene.find("Teleport")->getComponent<Teleport>();
    // Stops the test before the colours below are read through an empty pointer.
    ASSERT_TRUE(teleport.inactiveMaterial && teleport.gazedAtMaterial);
    EXPECT_EQ(teleport.inactiveMaterial->color(), (Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(teleport.gazedAtMaterial->color(), (Color{1.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(teleport.MilkButton.get(), scene.find("MilkB"));
    EXPECT_EQ(teleport.CerealsButton.get(), scene.find("CerealsB"));
    EXPECT_EQ(teleport.MeatPoint.get(), scene.find("MeatP"));
    EXPECT_EQ(teleport.FrozenPoint.get(), scene.find("FrozenP"));
    EXPECT_EQ(teleport.CameraFade.get(), scene.find("Fader")->getComponent<platform::CameraFader>());
}

TEST_F(TeleportSceneFile, ABadMaterialFileFailsTheLoadNamingIt) {
    // This file has a colour but no shader, unlike the two the fixture writes. The error has to
    // name both the file and the field that asked for it.
    std::ofstream(folder.path() / "Bad.material") << R"({"color": [1, 0, 0, 1]})";
    const std::string error = load(
        R"({"objects": [{"name": "Teleport", "components": [{"type": "Teleport", "inactiveMaterial": "Bad.material"}]}]})");
    EXPECT_NE(error.find("Bad.material"), std::string::npos) << error;
    EXPECT_NE(error.find("inactiveMaterial"), std::string::npos) << error;
}

TEST_F(TeleportSceneFile, SceneControlsCallTheOperationsByName) {
    ASSERT_EQ(
        load(R"({"objects": [{"name": "Teleport", "components": [{"type": "MeshRenderer"}, {"type": "Teleport"}]}]})"),
        "");
    const engine::TypeInfo& type = *world.types().find("Teleport");
    // Scene controls hold these names as text, so renaming an operation would break scene files
    // without any compile error.
    for (const char* name : {"ActiveTeleport", "TeleportMilk", "TeleportMeal", "TeleportFish", "TeleportDrink",
                             "TeleportCheese", "TeleportCereals", "TeleportFrozen", "ReturnToMainMenu", "Reset",
                             "TeleportRandomly", "Recenter", "OnGazeEnter", "OnGazeExit", "OnGazeTrigger"})
        EXPECT_NE(type.operation(name), nullptr) << name;
    auto& teleport = *world.scene().find("Teleport")->getComponent<Teleport>();
    // Calls through the registered entry, which shows that the name leads to the teleport's own
    // handler and not just that it is listed.
    type.operation("OnGazeEnter")->call(teleport);
    EXPECT_TRUE(teleport.isGazedAt());
}

}  // namespace
