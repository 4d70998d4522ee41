#pragma once
// A context without a screen, on EGL's surfaceless platform (Mesa; llvmpipe where there is no GPU).

#include <epoxy/egl.h>

#include "engine/render/GraphicsContext.h"

namespace engine::render {

class HeadlessGraphicsContext final : public GraphicsContext {
public:
    explicit HeadlessGraphicsContext(const ContextOptions& options);  // current on return; RenderError on failure
    ~HeadlessGraphicsContext() override;

    void swap() override {}
    PixelSize drawableSize() const override { return size_; }
    bool headless() const override { return true; }

private:
    void makeCurrentNative() override;

    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
    PixelSize size_;
};

}  // namespace engine::render
