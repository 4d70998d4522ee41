/*
 * Makes off-screen framebuffers and keeps this thread's stack of active ones in step with what
 * OpenGL has bound. bind() pushes, unbind() resolves and removes, and bindTop() then binds the
 * framebuffer and viewport of the target now last, or the screen's. The stack holds plain
 * pointers, so moving a target rewrites its entry and destroying one takes it off. First contents
 * are cleared lazily: the getters that hand out a GL name go through clearIfNew() first.
 */
#include "engine/render/RenderTarget.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/Log.h"
#include "engine/paint/RenderError.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderLogTexts.h"

namespace engine::render {

namespace {

// The active targets of this thread's context, the active one last.
thread_local std::vector<RenderTarget*> targetStack;

void bindTop() {
    if (targetStack.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // Without a current context there is no drawable size to ask for, so the viewport stays as
        // it was.
        if (GraphicsContext::hasCurrent()) {
            const PixelSize screen = GraphicsContext::current().drawableSize();
            glViewport(0, 0, screen.width, screen.height);
        }
        return;
    }
    RenderTarget& top = *targetStack.back();
    glBindFramebuffer(GL_FRAMEBUFFER, top.framebuffer());
    glViewport(0, 0, top.width(), top.height());
}

// Takes off the entry nearest the top; a target further down leaves without changing what is
// bound, and one not on the stack is ignored.
void leaveStack(const RenderTarget* target) {
    const auto last = std::find(targetStack.rbegin(), targetStack.rend(), target);
    if (last == targetStack.rend()) return;
    // Worked out before erase(), which invalidates the iterator. A reverse iterator's base() lies
    // one element after the one it names, so next() brings it onto the target itself.
    const bool wasTop = last == targetStack.rbegin();
    targetStack.erase(std::next(last).base());
    if (wasTop) bindTop();
}

void replaceOnStack(RenderTarget* old, RenderTarget* now) noexcept {
    std::replace(targetStack.begin(), targetStack.end(), old, now);
}

// Clears and blits are clipped by the scissor box; these must cover every pixel.
class ScissorOff {
public:
    ScissorOff() : enabled_(glIsEnabled(GL_SCISSOR_TEST)) { glDisable(GL_SCISSOR_TEST); }
    ScissorOff(const ScissorOff&) = delete;
    ScissorOff& operator=(const ScissorOff&) = delete;
    ~ScissorOff() {
        if (enabled_) glEnable(GL_SCISSOR_TEST);
    }

private:
    GLboolean enabled_;
};

// Asking for 8 where the device offers 4 gives 4 and a warning; zero or less throws before any GL
// object is made.
int clampedSamples(int samples, Log& log) {
    if (samples < 1)
        throw RenderError(fmt::format("render target of {} samples: the count must be 1 or more", samples));
    const int offered = GraphicsContext::current().limits().maxSamples;
    if (samples <= offered) return samples;
    log.warning(fmt::format(log_texts::kSamplesClamped, samples, offered, offered));
    return offered;
}

}  // namespace

RenderTarget::RenderTarget(int width, int height) : size_{width, height} { create(1); }

RenderTarget::RenderTarget(int width, int height, int samples, Log& log) : size_{width, height} {
    create(clampedSamples(samples, log));
}

RenderTarget::RenderTarget(RenderTarget&& other) noexcept
    : size_(other.size_),
      samples_(other.samples_),
      color_(std::move(other.color_)),
      multisampleColor_(std::move(other.multisampleColor_)),
      depth_(std::move(other.depth_)),
      drawFramebuffer_(std::move(other.drawFramebuffer_)),
      resolveFramebuffer_(std::move(other.resolveFramebuffer_)),
      cleared_(other.cleared_) {
    // The entry follows the GL objects to their new owner, so the destructor of other finds
    // nothing to take off.
    replaceOnStack(&other, this);
}

RenderTarget& RenderTarget::operator=(RenderTarget&& other) noexcept {
    if (this == &other) return *this;
    // Off the stack while the old framebuffer is still held: if it was active, the target below is
    // bound before the handles are replaced.
    leaveStack(this);
    size_ = other.size_;
    samples_ = other.samples_;
    cleared_ = other.cleared_;
    color_ = std::move(other.color_);
    multisampleColor_ = std::move(other.multisampleColor_);
    depth_ = std::move(other.depth_);
    drawFramebuffer_ = std::move(other.drawFramebuffer_);
    resolveFramebuffer_ = std::move(other.resolveFramebuffer_);
    replaceOnStack(&other, this);
    return *this;
}

RenderTarget::~RenderTarget() { leaveStack(this); }

void RenderTarget::bind() {
    targetStack.push_back(this);
    bindTop();
}

void RenderTarget::unbind() {
    resolve();
    leaveStack(this);
}

RenderTarget* RenderTarget::active() { return targetStack.empty() ? nullptr : targetStack.back(); }

void RenderTarget::resolve() {
    // A single-sample target draws straight into color_, so there is nothing to copy.
    if (samples_ == 1) return;
    clearIfNew();
    const ScissorOff scissorOff;
    glBlitNamedFramebuffer(drawFramebuffer_.get(), resolveFramebuffer_.get(), 0, 0, width(), height(), 0, 0, width(),
                           height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

GLuint RenderTarget::colorTexture() const {
    clearIfNew();
    return color_.get();
}

GLuint RenderTarget::framebuffer() const {
    clearIfNew();
    return drawFramebuffer_.get();
}

// Transparent black and the far plane rather than whatever the memory held. The resolved colour of a cleared
// target is transparent black too: cleared directly, it needs no blit of every sample.
void RenderTarget::clearIfNew() const {
    if (cleared_) return;
    cleared_ = true;
    const ScissorOff scissorOff;
    const GLfloat clearColor[4] = {0, 0, 0, 0};
    glClearNamedFramebufferfv(drawFramebuffer_.get(), GL_COLOR, 0, clearColor);
    const GLfloat farPlane = 1.0f;
    glClearNamedFramebufferfv(drawFramebuffer_.get(), GL_DEPTH, 0, &farPlane);
    if (samples_ > 1) glClearTexImage(color_.get(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
}

GLuint RenderTarget::resolvedFramebuffer() {
    // resolve() returns at once for a single-sample target, so the clear cannot be left to it.
    clearIfNew();
    resolve();
    return samples_ == 1 ? drawFramebuffer_.get() : resolveFramebuffer_.get();
}

void RenderTarget::create(int samples) {
    // One sample takes 4 bytes of colour and 4 of depth, 24 bits counted as 32: 8 bytes a pixel
    // for a single sample, and 4 x 8 + 4 = 36 for four.
    samples_ = samples;
    // Colour and depth per sample, and the resolved colour when multisampled.
    const size_t bytesPerPixel = samples == 1 ? 8 : size_t(samples) * 8 + 4;
    checkImageSize(GraphicsContext::current().limits(), "render target", size_, bytesPerPixel);

    color_ = GlTexture::create(GL_TEXTURE_2D);
    glTextureStorage2D(color_.get(), 1, GL_RGBA8, width(), height());
    glTextureParameteri(color_.get(), GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTextureParameteri(color_.get(), GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamped, so filtering at a border does not blend in the opposite edge.
    glTextureParameteri(color_.get(), GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTextureParameteri(color_.get(), GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    // Zero samples asks for plain storage, which matches the single-sample colour texture;
    // attachments with differing sample counts make a framebuffer incomplete.
    depth_ = GlRenderbuffer::create();
    // Depth alone: nothing draws with a stencil, and a depth clear of a packed depth-stencil buffer must keep the
    // stencil bits of every sample, which costs the software rasteriser a masked write per sample.
    glNamedRenderbufferStorageMultisample(depth_.get(), samples == 1 ? 0 : samples, GL_DEPTH_COMPONENT24, width(),
                                          height());
    drawFramebuffer_ = GlFramebuffer::create();
    glNamedFramebufferRenderbuffer(drawFramebuffer_.get(), GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.get());
    if (samples == 1) {
        glNamedFramebufferTexture(drawFramebuffer_.get(), GL_COLOR_ATTACHMENT0, color_.get(), 0);
    } else {
        multisampleColor_ = GlRenderbuffer::create();
        glNamedRenderbufferStorageMultisample(multisampleColor_.get(), samples, GL_RGBA8, width(), height());
        glNamedFramebufferRenderbuffer(drawFramebuffer_.get(), GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                       multisampleColor_.get());
        // Holds color_ as the destination of the resolving blit; drawing goes to the multisampled
        // buffer.
        resolveFramebuffer_ = GlFramebuffer::create();
        glNamedFramebufferTexture(resolveFramebuffer_.get(), GL_COLOR_ATTACHMENT0, color_.get(), 0);
    }
    // A throw here skips ~RenderTarget(), since construction has not finished; the target is not
    // on the stack yet, and its members are still destroyed.
    const GLenum status = glCheckNamedFramebufferStatus(drawFramebuffer_.get(), GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw RenderError(
            fmt::format("render target of {} by {} pixels with {} samples: framebuffer incomplete ({:#x})", width(),
                        height(), samples, status));
}

}  // namespace engine::render
