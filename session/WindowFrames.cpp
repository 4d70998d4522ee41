#include "session/WindowFrames.h"

#include <cassert>
#include <memory>

#include <SDL.h>

#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/GraphicsContext.h"
#include "platform/MouseCursor.h"
#include "session/LiveInput.h"

namespace session {

void WindowFrames::attach(engine::World& world) {
    auto live = std::make_unique<LiveInput>(context_.drawableSize().height);
    live->turnTo(world.input().state().headPose);
    // What the window heard while a resumed visit replayed is past; only its closing still counts.
    context_.pollEvents([&live](const SDL_Event& event) {
        if (event.type == SDL_QUIT) live->handle(event);
    });
    input_ = live.get();
    world.input().setSource(std::move(live));
}

// The mouse mode is asked for before every frame, since a frame may load another scene.
std::optional<double> WindowFrames::nextFrame(engine::World& world) {
    assert(input_ && "session::WindowFrames::nextFrame(): not attached to the world");
    const bool wanted = !platform::MouseCursor::wanted(world);
    if (relative_ != wanted) {
        SDL_SetRelativeMouseMode(wanted ? SDL_TRUE : SDL_FALSE);
        relative_ = wanted;
    }
    context_.pollEvents([this](const SDL_Event& event) { input_->handle(event); });
    if (input_->closeRequested()) return std::nullopt;
    input_->setWindowHeight(context_.drawableSize().height);
    const double now = clock_.now();
    const double frameSeconds = last_ ? engine::Time::liveFrameTime(now - *last_) : 0.0;
    last_ = now;
    return frameSeconds;
}

void WindowFrames::frameDone() { context_.swap(); }

}  // namespace session
