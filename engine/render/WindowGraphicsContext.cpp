/*
 * Opens an SDL window with an OpenGL context and serves its buffer swaps, pixel size and events.
 * The constructor tries one sample count after another until both window and context exist, then
 * calls finishSetUp(). The destructor calls startTearDown() while the context still exists, then
 * releases context, window and video subsystem in the reverse order of their creation.
 */
#include "engine/render/WindowGraphicsContext.h"

#include <SDL.h>
#include <fmt/format.h>

#include <string>

#include "engine/paint/RenderError.h"

namespace engine::render {

namespace {

[[noreturn]] void fail(const char* call) {
    throw RenderError(fmt::format("no OpenGL 4.5 window: {} failed: {}", call, SDL_GetError()));
}

// The screen's multisample counts to ask for, most first; 0 is none. Not every display offers a
// multisampled window, and there is no asking the device before a context exists.
constexpr int kScreenSamples[] = {4, 2, 0};

// SDL applies these attributes when it creates a window and its context, so they must be set
// before each attempt.
void requestCoreContext(int samples) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
#ifndef NDEBUG
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_DEBUG_FLAG);
#endif
}

}  // namespace

WindowGraphicsContext::WindowGraphicsContext(const ContextOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("SDL_InitSubSystem");
    std::string reason;
    for (const int samples : kScreenSamples) {
        requestCoreContext(samples);
        window_ =
            SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, options.width,
                             options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (context_) break;
        // SDL's error text is copied before SDL_DestroyWindow can replace it. Each failed attempt
        // overwrites the one before, so the exception reports the last, without multisampling.
        reason = fmt::format("{} failed: {}", window_ ? "SDL_GL_CreateContext" : "SDL_CreateWindow", SDL_GetError());
        // The window was created for this sample count, so the next count needs a new one.
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!context_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw RenderError("no OpenGL 4.5 window: " + reason);
    }
    finishSetUp(options.log);
}

WindowGraphicsContext::~WindowGraphicsContext() {
    startTearDown();
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowGraphicsContext::swap() { SDL_GL_SwapWindow(window_); }

// Counts pixels, not window units: on a high-DPI display a window 1280 units wide may be 2560
// pixels wide.
PixelSize WindowGraphicsContext::drawableSize() const {
    PixelSize size;
    SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
    return size;
}

void WindowGraphicsContext::pollEvents(const EventHandler& handler) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handler(event);
}

void WindowGraphicsContext::makeCurrentNative() {
    if (SDL_GL_MakeCurrent(window_, context_) != 0) fail("SDL_GL_MakeCurrent");
}

}  // namespace engine::render
