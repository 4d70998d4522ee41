/*
 * Drives the gaze click frame by frame in a test scene and checks how a steady look turns into
 * pointer events. The component waits a second, puts its internal pointer in front of the
 * reticle's, and then goes from normal through spinning and finished to clicked while the ring
 * size stays steady. Tests move the gaze or the button, step a fixed frame time, and read the
 * state, the journal of events and the materials. The current pointer is reached through static
 * calls on the input module, so who holds it is checked after disabling, enabling and destroying.
 * A separate fixture without a reticle covers the failing start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "gaze/GazeClick.h"
#include "gaze/GazeClickInternalPointer.h"
#include "platform/ReticlePointer.h"
#include "tests/platform/GazeTestScene.h"

using namespace gaze;
using engine::SceneObject;
using platform::PointerInputModule;
using platform::ReticlePointer;
using platform::test::Journal;

namespace {

constexpr double kFrame = 1.0 / 32.0;  // a quarter of the reticle's widening per frame; sums exactly
constexpr int kFramesToTakeOver = 32;  // one second

// A reticle under the main camera, the ring overlay and a button that records its pointer events,
// 4.5 m ahead of the camera.
struct DwellClick : platform::test::GazeTestScene {
    SceneObject& reticleObject = world.scene().createObject("Reticle", &camera);
    // Members are initialised in the order they are declared, so the reticle is in the scene
    // before GazeClick is added. The ring's renderer follows in the constructor body, still ahead
    // of the first step.
    ReticlePointer& reticle = reticleObject.addComponent<ReticlePointer>();
    SceneObject& ring = world.scene().createObject("Ring");
    GazeClick& gazeClick = ring.addComponent<GazeClick>();
    SceneObject& button = box("Button", 0, 5);

    DwellClick() {
        ring.addComponent<engine::render::MeshRenderer>().shader = "ring_overlay";
        handler<platform::test::Recorder>(button);
    }

    void frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) step(dt);
    }
    // Looking away until GazeClick has taken the current pointer over.
    void takeOver() {
        // Looking away first keeps the wait from counting as gaze time on the button. The final
        // take() empties the journal, so a test sees only what happens after the takeover.
        lookAway();
        frames(kFramesToTakeOver + 1);
        take();
    }
    void lookAtButton() { look(button.transform().position()); }
    // Counts since the last take(), as that empties the journal.
    int presses() const { return static_cast<int>(std::count(journal.begin(), journal.end(), "Button:Down")); }
    // Null until GazeClick has taken over, and again once GazeClick is destroyed.
    GazeClickInternalPointer* internalPointer() const { return ring.getComponent<GazeClickInternalPointer>(); }
    engine::render::MeshRenderer& overlay() const { return *ring.getComponent<engine::render::MeshRenderer>(); }
    engine::render::Material& reticleMaterial() const {
        return reticleObject.getComponent<engine::render::MeshRenderer>()->material();
    }
    // Steps until the state is reached; the frames it took, or -1 after `limit` frames.
    int framesUntil(LoockingState state, int limit = 200) {
        // The state is read after each step, so the result is at least 1 even if the state already
        // held before the call. Callers test for more than 0 to rule out the -1.
        for (int n = 1; n <= limit; ++n) {
            step(kFrame);
            if (gazeClick.state() == state) return n;
        }
        return -1;
    }
};

}  // namespace

TEST_F(DwellClick, TakesThePointerOverAfterOneSecondAndPassesEveryCallToTheReticle) {
    // 31 frames are one short of a second, so the reticle must still be current; the next frame
    // completes the second.
    frames(kFramesToTakeOver - 1);
    EXPECT_EQ(PointerInputModule::currentPointer(), &reticle);
    step(kFrame);
    GazeClickInternalPointer* internal = internalPointer();
    ASSERT_NE(internal, nullptr);
    EXPECT_EQ(PointerInputModule::currentPointer(), internal);
    EXPECT_EQ(internal->GazePointer.get(), &gazeClick);

    lookAtButton();
    // The reticle widens by a quarter per frame, so four frames bring it to full width.
    frames(4);
    EXPECT_GT(reticleMaterial().getFloat("_InnerDiameter"), 0.0f) << "enter reached the reticle";
    EXPECT_EQ(internal->maxPointerDistance(), reticle.maxPointerDistance());
    EXPECT_EQ(internal->pointerRadius().exitRadius, reticle.pointerRadius().exitRadius);
    // Set through the internal pointer and read from both, so a flag kept in the internal pointer
    // alone would fail.
    internal->setShouldUseExitRadiusForRaycast(true);
    EXPECT_TRUE(reticle.shouldUseExitRadiusForRaycast());
    EXPECT_TRUE(internal->shouldUseExitRadiusForRaycast());
}

TEST_F(DwellClick, ClicksTheGazedObjectThroughTheEventSystemOncePerSteadyGaze) {
    takeOver();
    lookAtButton();
    const int toPress = framesUntil(LoockingState::clicked);
    EXPECT_EQ(take(), (Journal{"Button:Enter", "Button:Down"}));
    // Four frames of widening, then the delay, the fill and a frame, each rounded up to whole frames.
    EXPECT_GE(toPress * kFrame, 0.125 + 1.6);
    // In frames the lower bound is 1.725 s or 55.2 and the upper 1.9125 s or 61.2, so a press
    // after 56 to 61 frames passes.
    EXPECT_LE(toPress * kFrame, 0.125 + 1.6 + 6 * kFrame);

    // The click and release wait for a tenth of a second of real time, not of scaled time.
    world.step(1.0, 0.0625);
    // A whole scaled second has gone by but only 0.0625 s of real time. The next step brings real
    // time to 0.125 s, past the tenth.
    EXPECT_EQ(take(), Journal{});
    world.step(kFrame, 0.0625);
    EXPECT_EQ(take(), (Journal{"Button:Click", "Button:Up"}));

    // Three seconds are longer than the delay and fill together, so a second press would show up
    // here.
    frames(96);
    EXPECT_EQ(presses(), 0) << "a steady gaze clicks only once";
    lookAway();
    frames(8);
    lookAtButton();
    // 64 frames exceed the 61 allowed above for a press.
    frames(64);
    EXPECT_EQ(presses(), 1) << "coming back clicks again";
}

TEST_F(DwellClick, AGazeShorterThanTheDelayAndTheFillNeverClicks) {
    takeOver();
    const struct {
        const char* name;
        float delayBeforeRotation;
        float rotationDuration;
        double gazeSeconds;  // from the first look, widening included
        bool clicks;
    } cases[] = {
        {"defaults: as long as the delay and the fill", 0.1f, 1.5f, 1.6, false},
        {"defaults: long enough", 0.1f, 1.5f, 2.0, true},
        {"long delay, short fill: as long as both", 0.5f, 0.5f, 1.0, false},
        {"long delay, short fill: long enough", 0.5f, 0.5f, 1.4, true},
        {"no delay, quick fill: as long as the fill", 0.0f, 0.25f, 0.25, false},
        {"no delay, quick fill: long enough", 0.0f, 0.25f, 0.6, true},
    };
    for (const auto& c : cases) {
        // Both durations are changed without disabling the component, so they take effect on the
        // next gaze. The colour choice, tested further down, needs a new initialisation.
        gazeClick.DelayBeforeRotation = c.delayBeforeRotation;
        gazeClick.RotationDuration = c.rotationDuration;
        lookAtButton();
        // The cast rounds down: 1.6 s becomes 51 frames and 1.4 s becomes 44. The cases that must
        // not click last as long as delay and fill but leave out the 0.125 s of widening, so they
        // fall short: 0.5 + 0.5 + 0.125 s needs 36 frames and gets 32.
        frames(static_cast<int>(c.gazeSeconds / kFrame));
        lookAway();
        // Two seconds of looking away let a pending click and release run out and the state return
        // to normal before the next case.
        frames(64);
        EXPECT_EQ(presses(), c.clicks ? 1 : 0) << c.name;
        EXPECT_EQ(gazeClick.state(), LoockingState::normal) << c.name;
        take();
    }
}

TEST_F(DwellClick, AChangeOfSizeOfMoreThanOnePercentWhileFillingStartsOver) {
    takeOver();
    const struct {
        const char* name;
        // Measured against the 4.5 m to the button's near side: 0.1 / 4.5 is about 2.2 %, and
        // 0.018 / 4.5 is 0.4 %.
        float fartherBy;  // metres; the ring's size follows the distance
        bool resets;
    } cases[] = {
        {"2 % larger resets", 0.1f, true},
        {"0.4 % larger is the same size", 0.018f, false},
    };
    for (const auto& c : cases) {
        // Puts the button back first, so each case starts from the same ring size.
        button.transform().setPosition({0, 0, 5});
        lookAtButton();
        ASSERT_GT(framesUntil(LoockingState::spinning), 0) << c.name;
        frames(8);
        const float filled = gazeClick.fillAmount();
        button.transform().setPosition({0, 0, 5 + c.fartherBy});
        frames(2);  // the reticle moves in the first frame; GazeClick reads it in the next
        if (!c.resets) {
            EXPECT_EQ(gazeClick.state(), LoockingState::spinning) << c.name;
            EXPECT_GT(gazeClick.fillAmount(), filled) << c.name;
        } else {
            EXPECT_EQ(gazeClick.state(), LoockingState::normal) << c.name;
            EXPECT_EQ(gazeClick.fillAmount(), 0.0f) << c.name;
            EXPECT_FALSE(overlay().isEnabled()) << c.name;
            EXPECT_EQ(reticleMaterial().color(), engine::Color::white()) << c.name;
            // The delay of 0.1 s is 3.2 frames. Three frames make 0.09375 s and are too few; the
            // fourth makes 0.125 s and the fill starts again.
            frames(3);
            EXPECT_EQ(gazeClick.state(), LoockingState::normal) << c.name << ": not steady long enough yet";
            step(kFrame);
            EXPECT_EQ(gazeClick.state(), LoockingState::spinning) << c.name << ": steady for the delay again";
        }
        lookAway();
        frames(8);
    }
    EXPECT_EQ(presses(), 0);
}

TEST_F(DwellClick, ALateDelayBeforeClickKeepsTheFullRingWaiting) {
    // Longer than the 1.6 s of delay and fill, so the ring is full well before a click is allowed
    // and the finished state can be observed.
    gazeClick.DelayBeforeClick = 3.0f;
    takeOver();
    lookAtButton();
    const int toFull = framesUntil(LoockingState::finished);
    ASSERT_GT(toFull, 0);
    // The size is read as steady from the sixth frame on (four frames of widening, read a frame late), so
    // 3 s of steadiness are reached in the 101st frame after the first look.
    frames(100 - toFull);
    // Counting from the sixth frame, frame 100 is the 95th steady one, or 2.96875 s. The next is
    // the 96th and makes exactly 3 s.
    EXPECT_EQ(gazeClick.state(), LoockingState::finished);
    EXPECT_EQ(presses(), 0);
    step(kFrame);
    EXPECT_EQ(gazeClick.state(), LoockingState::clicked);
    EXPECT_EQ(presses(), 1);
}

TEST_F(DwellClick, WhileFillingTheOverlayLiesOnTheReticleOverItsDimmedColour) {
    const engine::Color reticleColor{1.0f, 0.5f, 0.25f, 1.0f};
    reticleMaterial().setColor(reticleColor);  // before GazeClick starts and takes it as the original
    const struct {
        const char* name;
        bool useOriginalColor;
        engine::Color fill;
        engine::Color background;
    } cases[] = {
        {"the reticle's colour", true, {1.0f, 0.5f, 0.25f, 1.0f}, {1.0f, 0.5f, 0.25f, 0.3f}},
        {"set colours", false, {0.0f, 1.0f, 0.0f, 0.8f}, {1.0f, 1.0f, 1.0f, 0.5f}},
    };
    // Set for both cases, so the first also shows that FillColor is ignored while the reticle's
    // own colour is in use.
    gazeClick.FillColor = {0.0f, 1.0f, 0.0f, 0.8f};
    for (const auto& c : cases) {
        gazeClick.UseOriginalColor = c.useOriginalColor;
        ring.setActive(false);  // initialising again takes the colour choice
        ring.setActive(true);
        // Deactivating the ring interrupted the takeover, so the pointer has to be taken again
        // before the gaze counts.
        takeOver();
        EXPECT_FALSE(overlay().isEnabled()) << c.name;
        lookAtButton();
        ASSERT_GT(framesUntil(LoockingState::spinning), 0) << c.name;
        // 24 frames are 0.75 s, half of the default fill of 1.5 s.
        frames(24);  // half full

        EXPECT_TRUE(overlay().isEnabled()) << c.name;
        const engine::render::Material& copy = overlay().material();
        // The overlay's material has to carry the reticle's current size and distance under its
        // own property names, or the two rings would not coincide.
        EXPECT_EQ(copy.getFloat("_InnerRing"), reticleMaterial().getFloat("_InnerDiameter")) << c.name;
        EXPECT_EQ(copy.getFloat("_OuterRing"), reticleMaterial().getFloat("_OuterDiameter")) << c.name;
        EXPECT_EQ(copy.getFloat("_Distance"), reticleMaterial().getFloat("_DistanceInMeters")) << c.name;
        EXPECT_EQ(reticleMaterial().color(), c.background) << c.name;

        const engine::render::Mesh& ringMesh = *overlay().parts().front().mesh;
        const size_t n = ringMesh.vertexCount();
        // An assertion, because the colour checks below read the first and last entries and need
        // the list to match the reticle's vertices.
        ASSERT_EQ(n, reticleObject.getComponent<engine::render::MeshRenderer>()->parts().front().mesh->vertexCount());
        ASSERT_EQ(ringMesh.colors().size(), n) << c.name;
        // Progress shows as vertex colours cleared from the first vertex on, so halfway through
        // the first is clear and the last is untouched.
        EXPECT_EQ(ringMesh.colors().front(), engine::Color::clear()) << c.name << ": the start is emptied";
        EXPECT_EQ(ringMesh.colors().back(), c.fill) << c.name << ": the end still shows the fill";

        lookAway();
        frames(8);
        EXPECT_FALSE(overlay().isEnabled()) << c.name;
        EXPECT_EQ(reticleMaterial().color(), reticleColor) << c.name << ": restored";
    }
}

TEST_F(DwellClick, TheFillStartsAtTheChosenSideAndRunsInTheChosenDirection) {
    // The mirror flips x before the turn is applied. The top, (0, 1), stays put under the flip
    // while the direction reverses, and the turn then moves the start: 180 degrees takes it to (0,
    // -1), 270 to (1, 0) and 90 to (-1, 0).
    const struct {
        const char* name;
        RotationDirection direction;
        RotationStart start;
        float mirror;
        float turn;            // degrees about the local z axis
        engine::Vec2 startAt;  // where the fill starts, as the viewer sees the ring
        bool clockwise;
    } cases[] = {
        {"clockwise from the top", RotationDirection::clockwise, RotationStart::top, 1, 0, {0, 1}, true},
        {"counterclockwise from the top",
         RotationDirection::counterclockwise,
         RotationStart::top,
         -1,
         0,
         {0, 1},
         false},
        {"clockwise from the bottom", RotationDirection::clockwise, RotationStart::bottom, 1, 180, {0, -1}, true},
        {"counterclockwise from the right",
         RotationDirection::counterclockwise,
         RotationStart::right,
         -1,
         270,
         {1, 0},
         false},
        {"clockwise from the left", RotationDirection::clockwise, RotationStart::left, 1, 90, {-1, 0}, true},
    };
    for (const auto& c : cases) {
        SceneObject& o = world.scene().createObject(c.name);  // without a renderer: it brings its own
        GazeClick& g = o.addComponent<GazeClick>();
        g.RotationDirection = c.direction;
        g.RotationStart = c.start;
        frames(kFramesToTakeOver + 1);

        EXPECT_EQ(o.getComponent<engine::render::MeshRenderer>()->shader, "ring_overlay") << c.name;
        const engine::Transform& t = o.transform();
        // The overlay is moved under the reticle with a zero offset, so it follows the reticle and
        // only its scale and roll differ.
        EXPECT_EQ(t.parent(), &reticleObject.transform()) << c.name;
        EXPECT_EQ(t.localPosition(), engine::Vec3(0.0f)) << c.name;
        EXPECT_EQ(t.localScale(), engine::Vec3(c.mirror, 1, 1)) << c.name;
        EXPECT_NEAR(t.localEulerAngles().z, c.turn, 1e-3f) << c.name;

        // Where the overlay shader puts a vertex: its uv angle around the overlay's z axis.
        const engine::render::Mesh& mesh = *o.getComponent<engine::render::MeshRenderer>()->parts().front().mesh;
        // Repeats the placement on the CPU: a point on the unit circle at the uv angle, then
        // scale, then rotation. Swapping the last two would mirror about the wrong axis for turned
        // rings.
        const auto seen = [&](size_t vertex) {
            const float a = mesh.uvs()[vertex].x;
            const engine::Vec3 p = t.localRotation() * (t.localScale() * engine::Vec3(std::cos(a), std::sin(a), 0));
            return engine::Vec2(p.x, p.y);
        };
        // The second sample must lie at another angle than the first, or the cross product below
        // would be zero and tell no direction.
        const engine::Vec2 first = seen(0), next = seen(2);
        EXPECT_NEAR(first.x, c.startAt.x, 1e-5f) << c.name;
        EXPECT_NEAR(first.y, c.startAt.y, 1e-5f) << c.name;
        // From (0, 1) to a point slightly to the right such as (0.1, 0.99) this gives 0 * 0.99 - 1
        // * 0.1 = -0.1, which is clockwise.
        const float turn = first.x * next.y - first.y * next.x;  // negative: clockwise as seen from the camera
        EXPECT_EQ(turn < 0, c.clockwise) << c.name;
    }
}

TEST_F(DwellClick, DisablingHandsThePointerBackAndEnablingReusesTheInternalPointer) {
    takeOver();
    GazeClickInternalPointer* internal = internalPointer();
    ASSERT_NE(internal, nullptr);
    // Two rounds show that repeated switching neither adds a second internal pointer nor replaces
    // the first. One step is enough to take over again; the one-second wait is not repeated.
    for (int round = 0; round < 2; ++round) {
        gazeClick.setEnabled(false);
        EXPECT_EQ(PointerInputModule::currentPointer(), &reticle) << "round " << round;
        gazeClick.setEnabled(true);
        step(kFrame);
        EXPECT_EQ(PointerInputModule::currentPointer(), internal) << "round " << round;
        EXPECT_EQ(ring.getComponents<GazeClickInternalPointer>().size(), 1u) << "round " << round;
    }
    lookAtButton();
    frames(64);
    EXPECT_EQ(presses(), 1) << "the wrapped pointer is still the reticle";
}

TEST_F(DwellClick, DestroyingItRemovesItsInternalPointerAndHandsThePointerBack) {
    takeOver();
    // Destroys the component and not its object, so the ring can still be searched. The step that
    // follows lets the removal take effect before the checks.
    world.scene().destroy(gazeClick);
    step(kFrame);
    EXPECT_EQ(internalPointer(), nullptr);
    EXPECT_EQ(PointerInputModule::currentPointer(), &reticle);
}

TEST_F(DwellClick, DisablingWithTheReticleDisabledLeavesNoPointer) {
    takeOver();
    reticle.setEnabled(false);
    EXPECT_EQ(PointerInputModule::currentPointer(), internalPointer()) << "the reticle was not current";
    // The reticle is disabled and cannot take the pointer back, so the current pointer becomes
    // null.
    gazeClick.setEnabled(false);
    EXPECT_EQ(PointerInputModule::currentPointer(), nullptr);
}

TEST_F(DwellClick, DisablingWhileFillingRestoresTheReticle) {
    takeOver();
    lookAtButton();
    ASSERT_GT(framesUntil(LoockingState::spinning), 0);
    step(kFrame);
    // Makes sure the colour really was changed, as the check for white below would otherwise pass
    // without any restoring.
    ASSERT_NE(reticleMaterial().color(), engine::Color::white());
    gazeClick.setEnabled(false);
    // No step in between: the reticle is restored within the disabling itself.
    EXPECT_EQ(reticleMaterial().color(), engine::Color::white());
    EXPECT_FALSE(overlay().isEnabled());
    EXPECT_EQ(gazeClick.state(), LoockingState::normal);
}

TEST_F(DwellClick, DisablingAfterTheClickStillClicksOncePerSteadyGaze) {
    takeOver();
    lookAtButton();
    ASSERT_GT(framesUntil(LoockingState::clicked), 0);
    frames(8);
    gazeClick.setEnabled(false);
    EXPECT_EQ(reticleMaterial().color(), engine::Color::white());
    EXPECT_FALSE(overlay().isEnabled());
    gazeClick.setEnabled(true);
    // Three seconds would be enough for another delay and fill. That the count stays at 1 shows
    // that the click already made for this gaze is remembered across disabling.
    frames(96);
    EXPECT_EQ(presses(), 1) << "the gaze never moved";
    EXPECT_EQ(gazeClick.state(), LoockingState::clicked);
}

TEST_F(DwellClick, DisablingLeavesAPointerInstalledByAnotherInPlace) {
    takeOver();
    platform::test::RecordingPointer& other = pointer("Other");
    PointerInputModule::setCurrentPointer(&other);
    // The pointer is handed back only when the internal one is current, so another component's
    // choice is not overwritten.
    gazeClick.setEnabled(false);
    EXPECT_EQ(PointerInputModule::currentPointer(), &other);
}

struct DwellClickWithoutReticle : platform::test::GazeTestScene {};

TEST_F(DwellClickWithoutReticle, FailsWithOneErrorAndTakesNothingOver) {
    // Created before the first step, so the error logged when GazeClick starts is captured.
    engine::LogCapture log(world.log());
    platform::test::RecordingPointer& current = pointer("Pointer");
    PointerInputModule::setCurrentPointer(&current);
    handler<platform::test::Recorder>(box("Button", 0, 5));
    SceneObject& ring = world.scene().createObject("Ring");
    ring.addComponent<GazeClick>();
    look({0, 0, 5});
    // Four seconds, far past the takeover and a complete fill, so a repeated error or a late
    // takeover would be seen.
    for (int i = 0; i < 128; ++i) step(kFrame);

    const std::string error =
        "GazeClick on \"Ring\": the scene has no ReticlePointer; add one under the main camera of the VR head rig";
    EXPECT_EQ(log.texts(engine::LogLevel::Error), std::vector<std::string>{error});
    EXPECT_EQ(PointerInputModule::currentPointer(), &current);
    EXPECT_EQ(ring.getComponent<GazeClickInternalPointer>(), nullptr);
    EXPECT_EQ(ring.transform().parent(), nullptr);
    // The other pointer goes on receiving the gaze, hence the enter, but nothing presses the
    // button.
    EXPECT_EQ(take(), Journal{"Button:Enter"});
}
