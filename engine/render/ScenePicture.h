#pragma once
// A picture of the scene made once from a camera on the same object: a floor plan from a camera
// looking down, a shelf's front from one facing it.
//
// In its first lateFrame(), when every object has started and generated textures exist, it draws
// the camera through Renderer::renderInto() into a target of width × height, keeps the result as a
// texture with its pixels on the CPU, puts it as the main texture ("_MainTex") of `display`'s own
// material instance when display is set (display may sit on an inactive object, to be shown later),
// and disables the camera so it never draws again. One attempt per component: a missing Camera or
// Renderer, or a size outside 1..kMaxSize, is one error on the log naming the object, and no picture.

#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine::render {

class Camera;
class MeshRenderer;
class Texture;

class ScenePicture : public Component {
public:
    static constexpr int kMaxSize = 4096;

    int width = 1024;
    int height = 512;
    Ref<MeshRenderer> display;  // optional: shows the picture

    std::shared_ptr<Texture> picture() const { return picture_; }  // bottom row first; null before, or on error

protected:
    void lateFrame() override;  // the one attempt, on the first call

private:
    void take();
    std::shared_ptr<Texture> draw(Camera& camera);  // null after reporting why

    bool attempted_ = false;
    std::shared_ptr<Texture> picture_;
};

}  // namespace engine::render
