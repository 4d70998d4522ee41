#pragma once
// An OpenGL 4.5 core context: a window from SDL2, or a headless EGL context (surfaceless Mesa) where
// there is no display. Both run the same rendering code; the headless one has no screen to draw on,
// so it renders into render targets only.
//
// The context made current last is the one textures, render targets and compute buffers check their
// sizes against. Its limits can be narrowed below what the device reports, to behave like a smaller
// device.

#include <functional>
#include <memory>
#include <string>

#include "engine/paint/PixelRect.h"
#include "engine/render/DeviceLimits.h"

union SDL_Event;

namespace engine {
class Log;
}

namespace engine::render {

using EventHandler = std::function<void(const SDL_Event&)>;

struct ContextOptions {
    bool headless = false;  // headless even where there is a display
    int width = 1280;       // window size, or the headless drawable size
    int height = 720;
    std::string title = "Aisle";
    Log* log = nullptr;  // receives OpenGL errors in debug builds; borrowed for the context's life
};

class GraphicsContext {
public:
    GraphicsContext(const GraphicsContext&) = delete;
    GraphicsContext& operator=(const GraphicsContext&) = delete;
    virtual ~GraphicsContext();

    void makeCurrent();                                    // this thread's GL calls go to this context
    virtual void swap() = 0;                               // shows the frame; nothing when headless
    virtual PixelSize drawableSize() const = 0;            // the screen in pixels
    virtual bool headless() const = 0;                     // no screen: draw into render targets only
    virtual void pollEvents(const EventHandler& handler);  // each pending window event; none when headless

    const DeviceLimits& limits() const { return limits_; }              // the limits in force
    const DeviceLimits& deviceLimits() const { return deviceLimits_; }  // what the device reported
    void narrowLimits(const DeviceLimits& limits);                      // enforce the smaller of these and the device's

    static GraphicsContext& current();  // the current context; RenderError when none
    static bool hasCurrent();           // a context is current on this thread

protected:
    GraphicsContext() = default;
    void finishSetUp(Log* log);  // once the native context is current: limits, debug output
    void startTearDown();        // before the native context is destroyed

private:
    virtual void makeCurrentNative() = 0;

    DeviceLimits deviceLimits_;
    DeviceLimits limits_;
    bool debugOutput_ = false;
};

bool displayAvailable();  // DISPLAY or WAYLAND_DISPLAY is set

// A window context when there is a display and headless is not asked, otherwise a headless one; current
// on return. RenderError with the EGL or SDL reason when no context can be made.
std::unique_ptr<GraphicsContext> createGraphicsContext(const ContextOptions& options = {});

}  // namespace engine::render
