/*
 * Creates an OpenGL context with no surface on the shared EGL display and makes it current,
 * throwing RenderError with the failed call or absent extension. Construction opens the display,
 * creates the context, binds it and then runs the common set-up. The destructor undoes this except
 * for the display, which stays open. Drawable size is simply the size asked for in the options.
 */
#include "engine/render/HeadlessGraphicsContext.h"

#include <fmt/format.h>

#include "engine/paint/RenderError.h"

namespace engine::render {

namespace {

const char* eglErrorName(EGLint error) {
    switch (error) {
        case EGL_NOT_INITIALIZED: return "EGL_NOT_INITIALIZED";
        case EGL_BAD_ACCESS: return "EGL_BAD_ACCESS";
        case EGL_BAD_ALLOC: return "EGL_BAD_ALLOC";
        case EGL_BAD_ATTRIBUTE: return "EGL_BAD_ATTRIBUTE";
        case EGL_BAD_CONFIG: return "EGL_BAD_CONFIG";
        case EGL_BAD_CONTEXT: return "EGL_BAD_CONTEXT";
        case EGL_BAD_DISPLAY: return "EGL_BAD_DISPLAY";
        case EGL_BAD_MATCH: return "EGL_BAD_MATCH";
        case EGL_BAD_PARAMETER: return "EGL_BAD_PARAMETER";
        case EGL_BAD_SURFACE: return "EGL_BAD_SURFACE";
        case EGL_CONTEXT_LOST: return "EGL_CONTEXT_LOST";
        default: return "an unknown EGL error";
    }
}

// eglGetError reports the thread's most recent EGL call, so this must run directly after the
// failure, with no other EGL call between.
[[noreturn]] void fail(const char* call) {
    throw RenderError(
        fmt::format("no headless OpenGL 4.5 context: {} failed with {}", call, eglErrorName(eglGetError())));
}

[[noreturn]] void failMissing(const char* extension) {
    throw RenderError(fmt::format("no headless OpenGL 4.5 context: EGL lacks {}", extension));
}

// Every headless context shares the one surfaceless display. It stays initialised for the life of the
// process: terminating it would pull it from under the other contexts, and unload the driver.
EGLDisplay openDisplay() {
    // Passing no display queries the client extensions, which can be read before any display
    // exists.
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
        failMissing("EGL_MESA_platform_surfaceless");
    EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) fail("eglGetPlatformDisplayEXT");
    EGLint major = 0;
    EGLint minor = 0;
    // Initialising an already initialised display succeeds and just returns its version, so later
    // contexts can repeat this.
    if (!eglInitialize(display, &major, &minor)) fail("eglInitialize");
    return display;
}

EGLContext createContext(EGLDisplay display) {
    // The first extension allows a context to be current without a surface, the second allows
    // creating one without a config; this class relies on both.
    for (const char* extension : {"EGL_KHR_surfaceless_context", "EGL_KHR_no_config_context"})
        if (!epoxy_has_egl_extension(display, extension)) failMissing(extension);
    // EGL creates contexts for the bound API, which defaults to OpenGL ES, so desktop OpenGL is
    // bound before creation.
    if (!eglBindAPI(EGL_OPENGL_API)) fail("eglBindAPI");
#ifndef NDEBUG
    const EGLint debug = EGL_TRUE;
#else
    const EGLint debug = EGL_FALSE;
#endif
    // Name and value pairs, ended by EGL_NONE.
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                 4,
                                 EGL_CONTEXT_MINOR_VERSION,
                                 5,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                 EGL_CONTEXT_OPENGL_DEBUG,
                                 debug,
                                 EGL_NONE};
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) fail("eglCreateContext");
    return context;
}

}  // namespace

HeadlessGraphicsContext::HeadlessGraphicsContext(const ContextOptions& options)
    : display_(openDisplay()), size_{options.width, options.height} {
    try {
        context_ = createContext(display_);
        makeCurrentNative();
    } catch (...) {
        // A constructor that throws never reaches its own destructor, so the context is destroyed
        // here. The handle is still EGL_NO_CONTEXT if creation itself failed.
        if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
        throw;
    }
    finishSetUp(options.log);
}

HeadlessGraphicsContext::~HeadlessGraphicsContext() {
    // Must come first: switching off the debug output is a GL call that needs the context still
    // current.
    startTearDown();
    // EGL postpones destroying a context that is current, so it is released from this thread
    // first.
    if (eglGetCurrentContext() == context_) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
}

void HeadlessGraphicsContext::makeCurrentNative() {
    // The bound API is per thread, and this thread may not have asked for desktop OpenGL yet.
    if (!eglBindAPI(EGL_OPENGL_API)) fail("eglBindAPI");
    if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) fail("eglMakeCurrent");
}

}  // namespace engine::render
