#pragma once
// A resizable SDL2 window with an OpenGL 4.5 core context, its screen multisampled with four samples, or
// two, where the display offers them.

#include "engine/render/GraphicsContext.h"

struct SDL_Window;

namespace engine::render {

class WindowGraphicsContext final : public GraphicsContext {
public:
    explicit WindowGraphicsContext(const ContextOptions& options);  // current on return; RenderError on failure
    ~WindowGraphicsContext() override;

    void swap() override;
    PixelSize drawableSize() const override;
    bool headless() const override { return false; }
    void pollEvents(const EventHandler& handler) override;  // keyboard, mouse, window and quit events

    SDL_Window* window() const { return window_; }  // the SDL window, for input and titles

private:
    void makeCurrentNative() override;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
};

}  // namespace engine::render
