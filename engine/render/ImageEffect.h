#pragma once
// Post-processing on a camera. A component that also derives from ImageEffect, on the same object
// as a camera, receives that camera's image after it has rendered (and after afterRender()), and
// must fill `dst` from `src` — Renderer::blit() with a material is the usual way. Several effects
// on one object run in component order, each one's output the next one's input; the last output
// is copied into the camera's viewport. Only enabled components on active objects take part.
//
// An interface of the render module rather than a Component hook, so the engine layer never sees
// render targets.

namespace engine::render {

class RenderTarget;

class ImageEffect {
public:
    virtual ~ImageEffect() = default;
    virtual void renderImage(RenderTarget& src, RenderTarget& dst) = 0;  // fill dst from src
};

}  // namespace engine::render
