#pragma once
// An off-screen target to draw into: RGBA8 colour and 24-bit depth (no stencil), optionally
// multisampled. A multisampled target resolves into a single-sample colour texture for sampling and
// read-back. A new target holds transparent black at the far plane; it is cleared to that when it is
// first bound or handed out, not when made, so a target made ahead of its use (a capture's) costs no
// clear until then.
//
// Targets are made active on a stack: bind() pushes, unbind() pops and returns to the target below, or
// to the screen. A scoped RenderTargetBinding does both.

#include <epoxy/gl.h>

#include "engine/paint/PixelRect.h"
#include "engine/render/GlHandle.h"

namespace engine {
class Log;
}

namespace engine::render {

class RenderTarget {
public:
    RenderTarget(int width, int height);  // single-sample
    // samples above the device's maximum are clamped to it, with one warning on the log naming both.
    RenderTarget(int width, int height, int samples, Log& log);
    RenderTarget(RenderTarget&& other) noexcept;
    RenderTarget& operator=(RenderTarget&& other) noexcept;
    ~RenderTarget();  // leaves the stack if it is on it

    int width() const { return size_.width; }
    int height() const { return size_.height; }
    PixelSize size() const { return size_; }
    int samples() const { return samples_; }  // the count in use, after clamping

    void bind();    // the active target; viewport covers it
    void unbind();  // back to the one below; resolves colour
    bool isActive() const { return active() == this; }
    static RenderTarget* active();  // the top of the stack; null for the screen

    void resolve();                // multisampled colour into colorTexture()
    GLuint colorTexture() const;   // single-sample colour, after resolve()
    GLuint framebuffer() const;    // the framebuffer drawn into
    GLuint resolvedFramebuffer();  // resolves; a single-sample framebuffer to read

private:
    void create(int samples);
    void clearIfNew() const;

    PixelSize size_;
    int samples_ = 1;
    GlTexture color_;                  // single-sample colour
    GlRenderbuffer multisampleColor_;  // only when multisampled
    GlRenderbuffer depth_;
    GlFramebuffer drawFramebuffer_;
    GlFramebuffer resolveFramebuffer_;  // only when multisampled
    mutable bool cleared_ = false;      // the GL objects' first contents are undefined until cleared
};

// Keeps a target active for a scope.
class RenderTargetBinding {
public:
    explicit RenderTargetBinding(RenderTarget& target) : target_(target) { target_.bind(); }
    RenderTargetBinding(const RenderTargetBinding&) = delete;
    RenderTargetBinding& operator=(const RenderTargetBinding&) = delete;
    ~RenderTargetBinding() { target_.unbind(); }

private:
    RenderTarget& target_;
};

}  // namespace engine::render
