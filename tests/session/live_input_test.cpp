/*
 * Feeds hand-built SDL events to session::LiveInput and checks the engine::InputState it fills.
 * handle() takes the events one at a time, and poll() stands for a frame: it writes out the axes,
 * named buttons, keys, mouse position and head pose gathered so far. What is held carries over
 * from one poll to the next, while mouse motion counts for a single poll. The tests that poll make
 * their own LiveInput, so nothing passes between them.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "session/LiveInput.h"

using engine::Key;

namespace {

SDL_Event keyEvent(SDL_Keycode code, bool down) {
    // The braces zero the event, so the fields not set here read as 0.
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = code;
    return event;
}

SDL_Event buttonEvent(Uint8 button, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    return event;
}

SDL_Event motionEvent(int x, int y, int xrel, int yrel) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.xrel = xrel;
    event.motion.yrel = yrel;
    return event;
}

}  // namespace

TEST(LiveInput, KeysAndButtonsBecomeAxesVirtualButtonsAndKeys) {
    // The argument is the window height, needed to turn SDL's y, which counts down, into one that
    // counts up.
    session::LiveInput input(720);
    engine::InputState state;
    for (const SDL_Event& e : {keyEvent(SDLK_w, true), keyEvent(SDLK_a, true), keyEvent(SDLK_ESCAPE, true),
                               buttonEvent(SDL_BUTTON_LEFT, true), buttonEvent(SDL_BUTTON_RIGHT, true)})
        input.handle(e);
    input.poll(state);
    EXPECT_FLOAT_EQ(state.axes["Vertical"], 1.0f);
    EXPECT_FLOAT_EQ(state.axes["Horizontal"], -1.0f);
    EXPECT_TRUE(state.buttons["Fire1"]);
    EXPECT_TRUE(state.buttons["Fire2"]);
    EXPECT_TRUE(state.mouseButtons[0] && state.mouseButtons[1]);
    EXPECT_TRUE(state.keys[static_cast<size_t>(Key::Escape)]);
    EXPECT_TRUE(state.keys[static_cast<size_t>(Key::W)]);

    // Only W and the left button go up; A, Escape and the right button are still held at the next
    // poll.
    input.handle(keyEvent(SDLK_w, false));
    input.handle(buttonEvent(SDL_BUTTON_LEFT, false));
    input.poll(state);
    EXPECT_FLOAT_EQ(state.axes["Vertical"], 0.0f);
    EXPECT_FALSE(state.buttons["Fire1"]);
}

TEST(LiveInput, MouseMotionTurnsTheHeadAndHoldsThePitch) {
    session::LiveInput input(100);
    engine::InputState state;
    // 100 pixels across turn the head 15 degrees and 200 down pitch it 30, so a pixel is 0.15
    // degrees. The axes get a tenth of the motion, with y turned upwards: 10 and -20.
    input.handle(motionEvent(10, 0, 100, 200));  // right and down
    input.poll(state);
    const engine::Vec3 euler = engine::eulerFromQuat(state.headPose);
    EXPECT_NEAR(euler.y, 15.0f, 1e-3f);
    EXPECT_NEAR(euler.x, 30.0f, 1e-3f) << "looking down reads a positive pitch";
    EXPECT_FLOAT_EQ(state.axes["Mouse X"], 10.0f);
    EXPECT_FLOAT_EQ(state.axes["Mouse Y"], -20.0f);
    EXPECT_EQ(state.mousePosition, engine::Vec2(10, 99)) << "the top row of the window is y = height - 1";

    // 10000 pixels would be 1500 degrees of pitch; it is held at 89, short of straight down.
    input.handle(motionEvent(10, 0, 0, 10000));
    input.poll(state);
    EXPECT_NEAR(engine::eulerFromQuat(state.headPose).x, 89.0f, 1e-2f);
    input.poll(state);
    EXPECT_FLOAT_EQ(state.axes["Mouse Y"], 0.0f) << "motion is counted once";
}

// A quick click or tap goes down and up between two frames: the frame sees it held and the next
// one released, however short it was.
TEST(LiveInput, APressAndReleaseBetweenTwoFramesIsHeldForOneFrame) {
    const struct {
        const char* name;
        SDL_Event down;
        SDL_Event up;
        // Takes a const state, so it looks buttons up with at(), which throws if poll() left the
        // name out.
        bool (*held)(const engine::InputState&);
    } cases[] = {
        {"left mouse button", buttonEvent(SDL_BUTTON_LEFT, true), buttonEvent(SDL_BUTTON_LEFT, false),
         [](const engine::InputState& s) { return s.buttons.at("Fire1") && s.mouseButtons[0]; }},
        {"right mouse button", buttonEvent(SDL_BUTTON_RIGHT, true), buttonEvent(SDL_BUTTON_RIGHT, false),
         [](const engine::InputState& s) { return s.buttons.at("Fire2") && s.mouseButtons[1]; }},
        {"the back key", keyEvent(SDLK_ESCAPE, true), keyEvent(SDLK_ESCAPE, false),
         [](const engine::InputState& s) { return bool(s.keys[static_cast<size_t>(Key::Escape)]); }},
        {"space", keyEvent(SDLK_SPACE, true), keyEvent(SDLK_SPACE, false),
         [](const engine::InputState& s) { return s.buttons.at("Jump"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        session::LiveInput input(720);
        engine::InputState state;
        // A frame with nothing held comes first, so the press and release fall between two polls.
        input.poll(state);
        input.handle(c.down);
        input.handle(c.up);
        input.poll(state);
        EXPECT_TRUE(c.held(state));
        input.poll(state);
        // Checks every key and named button, not just the one pressed, so a stray leftover fails
        // too.
        EXPECT_FALSE(state.keys.any());
        EXPECT_FALSE(state.mouseButtons[0] || state.mouseButtons[1]);
        for (const auto& [name, down] : state.buttons) EXPECT_FALSE(down) << name;
    }
}

TEST(LiveInput, KeyMapping) {
    EXPECT_EQ(session::keyFromSdl(SDLK_p), Key::P);
    EXPECT_EQ(session::keyFromSdl(SDLK_1), Key::Alpha1);
    EXPECT_EQ(session::keyFromSdl(SDLK_F12), Key::F12);
    // A key with no counterpart in the mapping gives Unknown.
    EXPECT_EQ(session::keyFromSdl(SDLK_CAPSLOCK), Key::Unknown);
}
