/*
 * Checks that visit scripts play as the right input frame by frame, and that a recorded visit
 * plays back identically. Some tests poll a VisitPlayer directly and look at the input states;
 * others make it the input source of a world and step that world by the player's own frame times,
 * so that head tracking and physics take part. The recording tests run a live world through a
 * VisitRecorder, load the file it wrote as a script and replay it in a second world. The helpers
 * held and bitsOf turn a state into something comparable, the first for reading, the second for
 * exact bits.
 */
#include "session/visit/VisitPlayer.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../FileText.h"
#include "../ScratchFolder.h"
#include "engine/BoxCollider.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "platform/HeadTracking.h"
#include "session/LiveInput.h"
#include "session/visit/VisitRecorder.h"

using session::visit::VisitPlayer;
using session::visit::VisitRecorder;
using session::visit::VisitScript;

namespace {

// The rest of the event stays zeroed; just the type and the left button are filled in.
SDL_Event mouseButtonEvent(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    return event;
}

// What a frame holds, in one line: buttons, non-zero axes and keys, sorted.
std::string held(const engine::InputState& state) {
    std::vector<std::string> parts;
    for (const auto& [name, down] : state.buttons)
        if (down) parts.push_back(name);
    // The value is cut to an integer, which suits the walk axes of 1 and -1; an axis at 0.5 would
    // read as 0.
    for (const auto& [name, value] : state.axes)
        if (value != 0.0f) parts.push_back(name + "=" + std::to_string(static_cast<int>(value)));
    for (size_t k = 1; k < state.keys.size(); ++k)
        if (state.keys[k]) parts.emplace_back(engine::keyName(static_cast<engine::Key>(k)));
    // Sorting makes the line independent of the order in which the state's containers are walked.
    std::sort(parts.begin(), parts.end());
    std::string line;
    for (const std::string& p : parts) line += (line.empty() ? "" : " ") + p;
    return line;
}

// Polls the player until it has played every step: what each frame held.
std::vector<std::string> playAll(VisitPlayer& player) {
    // Drives the player without a world step. One state is reused for all polls, as a button the
    // player failed to release would then show up in the next frame.
    std::vector<std::string> frames;
    engine::InputState next;
    while (!player.finished()) {
        player.poll(next);
        frames.push_back(held(next));
    }
    return frames;
}

// The state as the frame's queries see it, bit for bit: held buttons, axes that are not +0, keys,
// the mouse and the head pose by their bits.
using Bits = std::vector<std::uint64_t>;
Bits bitsOf(const engine::InputState& state) {
    Bits bits;
    // Copied into ordered maps, so two equal states give the same sequence whatever order their
    // own containers have.
    std::map<std::string, bool> buttons(state.buttons.begin(), state.buttons.end());
    for (const auto& [name, down] : buttons)
        if (down) bits.push_back(std::hash<std::string>{}(name));
    // The test is on the bits, not the value: -0 equals 0 as a float but has its sign bit set, so
    // it is kept, while +0 counts the same as an axis that was not set.
    std::map<std::string, float> axes(state.axes.begin(), state.axes.end());
    for (const auto& [name, value] : axes)
        if (std::bit_cast<std::uint32_t>(value) != 0u)
            bits.insert(bits.end(), {std::hash<std::string>{}(name), std::bit_cast<std::uint32_t>(value)});
    // The conversion throws if a key beyond the 64th bit is down, so a key is not dropped
    // unnoticed.
    bits.push_back(state.keys.to_ullong());
    for (float f : {state.mousePosition.x, state.mousePosition.y, state.headPose.w, state.headPose.x, state.headPose.y,
                    state.headPose.z})
        bits.push_back(std::bit_cast<std::uint32_t>(f));
    for (bool b : state.mouseButtons) bits.push_back(b);
    return bits;
}

// Takes yaw first, as the script's turn does, whereas the Euler vector has pitch in x and yaw in
// y.
engine::Quat yawPitch(float yaw, float pitch) { return engine::quatFromEuler({pitch, yaw, 0.0f}); }

// A rig turned and moved in the store, its head camera tracking the input, and a box off to the side.
struct VisitScene : ::testing::Test {
    engine::World world{{.consoleLog = false}};
    engine::SceneObject& rig = world.scene().createObject("Player");
    engine::SceneObject& head = world.scene().createObject("Head", &rig);
    engine::SceneObject& box = world.scene().createObject("Box");

    VisitScene() {
        // With the rig away from the origin and turned by 30 degrees, a look that ignored the
        // parent's pose would miss the box.
        rig.transform().setPosition({1.0f, 0.0f, -2.0f});
        rig.transform().setRotation(yawPitch(30.0f, 0.0f));
        head.setTag("MainCamera");
        head.transform().setLocalPosition({0.0f, 1.6f, 0.0f});
        head.addComponent<platform::HeadTracking>();
        box.transform().setPosition({-4.0f, 0.5f, 3.0f});
        // The box sits above its object's origin, so aiming at the origin would miss its middle.
        engine::BoxCollider& collider = box.addComponent<engine::BoxCollider>();
        // Puts the collider's middle at a height of 2.0 m. It reaches 0.15 m each way, so the
        // object's origin at 0.5 m lies well outside it.
        collider.center = {0.0f, 1.5f, 0.0f};
        collider.size = {0.3f, 0.3f, 0.3f};
    }

    // Gives the player to the world's input and returns a reference to it. The reference is good
    // until the world gets another source or ends.
    VisitPlayer& play(const std::string& text, int fps) {
        auto player = std::make_unique<VisitPlayer>(world, VisitScript::parse(text, "shop.visit"), fps);
        VisitPlayer& visit = *player;
        world.input().setSource(std::move(player));
        return visit;
    }

    // Asks for the frame time before each step, because the step polls the player and moves it on
    // to the next frame.
    void runToEnd(VisitPlayer& visit) {
        while (!visit.finished()) world.step(visit.nextFrameSeconds());
    }

    // Casts along the head's present view and returns what it meets, or null for nothing, so that
    // a test can compare addresses.
    const engine::SceneObject* gazeHit() {
        const auto hit = world.physics().raycast(engine::Ray{head.transform().position(), head.transform().forward()});
        return hit ? &hit->object() : nullptr;
    }
};

}  // namespace

TEST_F(VisitScene, EachStepLastsItsFramesAtTheGivenRate) {
    // At 10 frames a second a time becomes its tenths, rounded, and at least one frame: 0.25 s is
    // 2.5 frames and gives 3, 0.04 s gives 1. A press is a held frame followed by a released one,
    // without which two presses in a row would look like one long hold. The script's own fps 50
    // would make 10 frames of 0.2 s; the player's rate makes 2.
    const struct {
        const char* name;
        const char* script;
        std::vector<std::string> frames;
    } cases[] = {
        {"wait", "wait 0.3", {"", "", ""}},
        {"a zero wait is one frame", "wait 0", {""}},
        {"a short wait rounds up to one frame", "wait 0.04", {""}},
        {"a half frame rounds away from zero", "wait 0.25", {"", "", ""}},
        {"look takes two frames", "look Box", {"", ""}},
        {"look for a time", "look Box 0.4", {"", "", "", ""}},
        {"turn at once", "turn 10 5", {""}},
        {"press", "press Fire1", {"Fire1", ""}},
        {"presses in a row come apart", "press Fire1\npress Fire1", {"Fire1", "", "Fire1", ""}},
        {"hold", "hold Jump 0.2", {"Jump", "Jump", ""}},
        {"key", "key Escape", {"Escape", ""}},
        {"walk forward", "walk 0.2", {"Vertical=1", "Vertical=1"}},
        {"walk back", "walk 0.1 back", {"Vertical=-1"}},
        {"walk left", "walk 0.1 left", {"Horizontal=-1"}},
        {"walk right", "walk 0.1 right", {"Horizontal=1"}},
        {"the script's rate gives way to the player's", "fps 50\nwait 0.2", {"", ""}},
        {"a recorded frame", "frame 0.5 1 0 0 0 button Fire2 axis Vertical -1", {"Fire2 Vertical=-1"}},
    };
    for (const auto& c : cases) {
        VisitPlayer player(world, VisitScript::parse(c.script, "shop.visit"), 10);
        EXPECT_EQ(playAll(player), c.frames) << c.name;
    }
}

TEST_F(VisitScene, FramesLastOneOverTheRateOrTheirRecordedTimeAndTheEndReleasesAll) {
    VisitPlayer player(world, VisitScript::parse("wait 0.1\nframe 0.033 1 0 0 0 key A\nwalk 0.1", "s"), 20);
    engine::InputState next;
    std::vector<double> times;
    while (!player.finished()) {
        times.push_back(player.nextFrameSeconds());
        player.poll(next);
    }
    // At 20 frames a second 0.1 s is two frames of 0.05 s, for the wait and again for the walk;
    // the recorded frame between them keeps its 0.033 s.
    EXPECT_EQ(times, (std::vector<double>{0.05, 0.05, 0.033, 0.05, 0.05}));
    // The player counts as finished once the last frame is polled, and that frame still holds its
    // axis. It takes one more poll to release it.
    EXPECT_EQ(held(next), "Vertical=1");
    player.poll(next);
    EXPECT_EQ(held(next), "");
    EXPECT_EQ(player.nextFrameSeconds(), 0.05);
}

TEST_F(VisitScene, LookAimsTheHeadSoTheGazeMeetsTheTargetsCollider) {
    VisitPlayer& visit = play("look Box\npress Fire1", 30);
    world.step(visit.nextFrameSeconds());
    EXPECT_EQ(gazeHit(), &box) << "the pose is applied at the end of the look's first frame";
    runToEnd(visit);
    EXPECT_EQ(gazeHit(), &box) << "the head keeps its pose through the press";
}

TEST_F(VisitScene, LookFollowsTheTargetEveryFrameOfTheStep) {
    VisitPlayer& visit = play("look Box 1", 10);
    // Half of the look's ten frames; the box then moves, so an aim worked out once at the start
    // would no longer meet it.
    for (int frame = 0; frame < 5; ++frame) world.step(visit.nextFrameSeconds());
    box.transform().setPosition({3.0f, 2.0f, 6.0f});
    runToEnd(visit);
    EXPECT_EQ(gazeHit(), &box);
}

TEST_F(VisitScene, TurnEasesFromThePoseAndReachesItExactlyAtTheStepsEnd) {
    VisitPlayer player(world, VisitScript::parse("turn 90 0 0.5\nwait 0.1\nturn -45 20", "shop.visit"), 10);
    engine::InputState next;
    std::vector<engine::Quat> poses;
    while (!player.finished()) {
        player.poll(next);
        poses.push_back(next.headPose);
    }
    // Five frames for the turn of 0.5 s, one for the wait and one for the turn without a time.
    ASSERT_EQ(poses.size(), 7u);
    for (int k = 1; k <= 4; ++k) {
        const float t = static_cast<float>(k) / 5.0f;
        // The turn eases in and out by t²(3 - 2t). In the first frame t = 0.2, which gives 0.04 ×
        // 2.6 = 0.104 of the way, or 9.36 degrees.
        EXPECT_NEAR(glm::degrees(glm::angle(poses[static_cast<size_t>(k - 1)])), 90.0f * t * t * (3.0f - 2.0f * t),
                    1e-3f)
            << "frame " << k;
    }
    // Exact equality, unlike the frames before: the end pose must be the target itself and not a
    // result of the easing that comes close to it.
    EXPECT_EQ(poses[4], yawPitch(90.0f, 0.0f));
    EXPECT_EQ(poses[5], yawPitch(90.0f, 0.0f)) << "a wait keeps the pose";
    EXPECT_EQ(poses[6], yawPitch(-45.0f, 20.0f));
}

TEST_F(VisitScene, ALookTargetGoneAtRunTimeIsOneErrorAndTheStepWaitsItOut) {
    engine::LogCapture log(world.log());
    VisitPlayer& visit = play("wait 0.1\nlook Box 0.3\npress Fire1", 10);
    world.step(visit.nextFrameSeconds());
    // Removed after the wait's only frame, so the script was accepted with the box present and
    // finds it gone when the look begins.
    world.scene().destroyImmediate(box);
    std::vector<bool> fire;
    while (!visit.finished()) {
        world.step(visit.nextFrameSeconds());
        fire.push_back(world.input().button("Fire1"));
    }
    // Three frames of the look pass without input, then the press has its held and its released
    // frame. The press therefore comes as late as it would have with the box there.
    EXPECT_EQ(fire, (std::vector<bool>{false, false, false, true, false}));
    EXPECT_EQ(log.texts(engine::LogLevel::Error),
              std::vector<std::string>{
                  "shop.visit:2: look: the object \"Box\" is gone from the scene; the step waits out its frames"});
    // No aim could be worked out, so the head stays in the identity pose it started with.
    EXPECT_EQ(world.input().headPose(), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST(VisitRecording, ARecordedVisitPlaysBackTheSameFramesBitForBit) {
    ScratchFolder folder("visit-recording");
    const auto file = folder.path() / "live.visit";
    // Chosen to be hard to write as text: 1/3 has no short decimal form, and 5e-324 is the
    // smallest double above zero. A writer that rounds would change their bits.
    const double times[] = {0.0, 1.0 / 3.0, 0.016666666666666666, 1e-300, 5e-324, 0.1, 2.5};
    std::vector<engine::InputState> states(std::size(times));
    states[1].headPose = glm::normalize(engine::Quat(0.3f, -0.1f, 0.7f, 1.0f / 3.0f));
    states[1].setButton("Fire1", true);
    // A button set to released and an axis set to +0 count as absent in bitsOf, so a recording may
    // leave them out. The -0 of Mouse Y has to survive.
    states[1].setButton("Fire2", false);
    states[1].setAxis("Mouse X", 0.1f);
    states[1].setAxis("Mouse Y", -0.0f);
    states[1].setAxis("Vertical", 0.0f);
    // The same rotation as the identity, but with other signs, so a recorder that normalized or
    // skipped it would be noticed.
    states[2].headPose = engine::Quat(-1.0f, 0.0f, 0.0f, -0.0f);
    states[2].setAxis("Mouse X", std::numeric_limits<float>::denorm_min());
    states[2].setAxis("Horizontal", std::numeric_limits<float>::max());
    states[2].setKey(engine::Key::Escape, true);
    states[2].setKey(engine::Key::F12, true);
    states[3].mousePosition = {1279.5f, 1e-30f};
    states[3].mouseButtons = {true, false, true};
    states[4].setButton("Jump", true);
    // A name with a space and a number sign, which a plain word in a script could not carry, as
    // the sign also starts a comment there.
    states[4].setAxis("Odd #name", 1e-7f);
    states[5].headPose = yawPitch(123.456f, -89.0f);

    engine::World live({.consoleLog = false});
    auto scripted = std::make_unique<engine::ScriptedInput>();
    for (const auto& s : states) scripted->push(s);
    live.input().setSource(std::move(scripted));
    std::vector<Bits> recorded;
    {
        // The step both advances the live world by the given time and records its input, so the
        // state read after it is the one that went to the file.
        VisitRecorder recorder = VisitRecorder::start(file, 60).value();
        for (double t : times) {
            ASSERT_TRUE(recorder.step(live, t));
            recorded.push_back(bitsOf(live.input().state()));
        }
        // Finished before the file is loaded below, so that frames still waiting in memory are on
        // disk.
        ASSERT_TRUE(recorder.finish());
    }

    engine::World replay({.consoleLog = false});
    VisitScript script = VisitScript::load(file);
    EXPECT_EQ(script.fps(), 60);
    auto player = std::make_unique<VisitPlayer>(replay, std::move(script), 60);
    VisitPlayer& visit = *player;
    replay.input().setSource(std::move(player));
    for (size_t i = 0; i < std::size(times); ++i) {
        ASSERT_FALSE(visit.finished());
        // Compared as bits because the time of a frame is part of what must survive the text.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(visit.nextFrameSeconds()), std::bit_cast<std::uint64_t>(times[i]))
            << "frame " << i;
        replay.step(visit.nextFrameSeconds());
        EXPECT_EQ(bitsOf(replay.input().state()), recorded[i]) << "frame " << i;
    }
    EXPECT_TRUE(visit.finished());
    // Both clocks add up the same times in the same order, so even the rounding of the sums
    // agrees.
    EXPECT_EQ(replay.time().time(), live.time().time());
}

TEST(VisitRecording, AQuickClickInTheWindowIsRecordedAndReplayed) {
    ScratchFolder folder("visit-quick-click");
    const auto file = folder.path() / "click.visit";
    std::vector<std::pair<bool, bool>> live;  // Fire1 went down, was released: each frame
    {
        engine::World world({.consoleLog = false});
        auto source = std::make_unique<session::LiveInput>(720);
        session::LiveInput& window = *source;
        world.input().setSource(std::move(source));
        VisitRecorder recorder = VisitRecorder::start(file, 60).value();
        for (int frame = 0; frame < 3; ++frame) {
            // Button down and up both arrive before a single step. The click must still be seen,
            // so it goes down in this frame and its release is held back to the next, as the
            // expected pairs show.
            if (frame == 1) {
                window.handle(mouseButtonEvent(SDL_MOUSEBUTTONDOWN));
                window.handle(mouseButtonEvent(SDL_MOUSEBUTTONUP));
            }
            ASSERT_TRUE(recorder.step(world, 0.1));
            live.emplace_back(world.input().buttonDown("Fire1"), world.input().buttonUp("Fire1"));
        }
        ASSERT_TRUE(recorder.finish());
    }
    const std::vector<std::pair<bool, bool>> clicked = {{false, false}, {true, false}, {false, true}};
    EXPECT_EQ(live, clicked);

    engine::World replay({.consoleLog = false});
    // The player goes straight into the input; the loop steps by 0.1 s, the time each frame was
    // recorded with.
    replay.input().setSource(std::make_unique<VisitPlayer>(replay, VisitScript::load(file), 60));
    std::vector<std::pair<bool, bool>> replayed;
    for (int frame = 0; frame < 3; ++frame) {
        replay.step(0.1);
        replayed.emplace_back(replay.input().buttonDown("Fire1"), replay.input().buttonUp("Fire1"));
    }
    EXPECT_EQ(replayed, clicked);
}

TEST(VisitRecording, ARecordingReachesItsFileOnceASecondAndGoesOnAfterItsLastCompleteLine) {
    ScratchFolder folder("visit-unfinished");
    const auto file = folder.path() / "cut.visit";
    // The line one frame of 0.6 s should give, made by the same formatter, so the file can be
    // compared as a whole.
    const std::string frame = session::visit::formatFrame(0.6, engine::InputState(), file).value() + "\n";
    {
        VisitRecorder recorder = VisitRecorder::start(file, 30).value();
        const std::string header = fileText(file);
        EXPECT_TRUE(header.ends_with("fps 30\n")) << header;
        // The first 0.6 s stay in memory; the second brings the total to 1.2 s, past one second,
        // and both lines are written together.
        ASSERT_TRUE(recorder.record(0.6, engine::InputState()));
        EXPECT_EQ(fileText(file), header) << "less than a second waits in memory";
        ASSERT_TRUE(recorder.record(0.6, engine::InputState()));
        EXPECT_EQ(fileText(file), header + frame + frame) << "a second of frames is on disk before the end";
    }
    // Taken once the recorder is gone. Its size marks the end of the last complete line, which
    // resume needs.
    const std::string kept = fileText(file);
    {
        // Imitates a run cut off in the middle of a line: too few values and no line break.
        std::ofstream cut(file, std::ios::app);
        cut << "frame 0.01 1 0";
    }
    // Passing the kept length drops the broken line after it; the note then goes in as a comment,
    // followed by the new frames.
    VisitRecorder resumed = VisitRecorder::resume(file, kept.size(), "resumed here").value();
    ASSERT_TRUE(resumed.record(0.6, engine::InputState()));
    ASSERT_TRUE(resumed.finish());
    EXPECT_EQ(fileText(file), kept + "# resumed here\n" + frame);
    // Two frames from before the cut and one after it; the comment is not a step.
    EXPECT_EQ(VisitScript::load(file).steps().size(), 3u);

    // The recorder does not make the folder itself, so starting there is an error that names the
    // path.
    const auto unwritable = folder.path() / "no such folder" / "live.visit";
    const auto refused = VisitRecorder::start(unwritable, 30);
    ASSERT_FALSE(refused) << "a recording started in a missing folder";
    EXPECT_EQ(refused.error().subject, unwritable.string()) << refused.error().message();
}

// A script's word cannot hold a quote: such an input name is the recording's error, naming the file and the
// name, and the frame is not written.
TEST(VisitRecording, AnInputNameHoldingAQuoteIsAnErrorOfTheRecordingAndWritesNoFrame) {
    ScratchFolder folder("visit-quoted-name");
    const auto file = folder.path() / "quoted.visit";
    VisitRecorder recorder = VisitRecorder::start(file, 30).value();
    engine::InputState state;
    state.setButton("say \"hi\"", true);
    const codec::Status recorded = recorder.record(0.1, state);
    ASSERT_FALSE(recorded);
    EXPECT_EQ(recorded.error().message(),
              file.string() + ": the input name say \"hi\" holds a quote, which a visit script cannot hold");
    // The refused frame leaves the recorder usable: it still finishes, and the file loads as a
    // script without steps.
    ASSERT_TRUE(recorder.finish());
    EXPECT_TRUE(VisitScript::load(file).steps().empty());
}
