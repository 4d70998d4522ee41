#pragma once
// Where the renderer gets the views of a frame: the display's own word on how the scene is seen.
//
// Each frame that draws, between frameBegins() and frameDrawn(), the renderer asks the view source
// through which views each enabled camera that draws to the screen is seen, and draws each in turn:
// the scene from the view's eye, through its projection, into its viewport on its target. A desktop
// screen shows each camera once (MonoViewSource.h); a side-by-side display shows the main camera from
// two eyes and nothing else (SideBySideViewSource.h); a headset runtime gives its eyes' offsets,
// frusta and images. Cameras with targets of their own are not the display's: they always draw once,
// as themselves.
//
// An eye is placed relative to the head, never in the world: the renderer puts it on the camera's
// pose (Camera::pose()) in the render step, after the head tracking has turned the camera for the
// frame; that is the head pose the study samples record for the frame, so what a participant was
// shown and what was recorded of the head cannot part.

#include <vector>

#include "engine/MathTypes.h"
#include "engine/paint/PixelRect.h"
#include "engine/render/Pose.h"

namespace engine::render {

class Camera;
class RenderTarget;

// One view of a frame.
struct EyeView {
    Pose fromHead{};                 // the eye in the camera's own frame: none for a desktop screen
    Mat4 projection{1.0f};           // eye space to clip space; any frustum, asymmetric ones too
    RenderTarget* target = nullptr;  // null: the screen the camera draws to; else an image the source keeps
    PixelRect viewport;              // on the target, in pixels
};

class ViewSource {
public:
    ViewSource() = default;
    ViewSource(const ViewSource&) = delete;
    ViewSource& operator=(const ViewSource&) = delete;
    virtual ~ViewSource() = default;

    virtual void frameBegins() {}  // before the frame's first camera: where a headset learns its eyes' poses
    // The views `camera` is seen through this frame, in drawing order; none leaves it out. `head`: it
    // is the scene's main camera. The camera has been told the display size.
    virtual std::vector<EyeView> views(const Camera& camera, bool head) = 0;
    virtual void frameDrawn() {}  // after the frame's last camera: where a headset hands its images on
};

}  // namespace engine::render
