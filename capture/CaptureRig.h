#pragma once
// The capture rig: three objects hidden from the hierarchy and never saved, "PanoramaCaptureCamera0" to "2",
// each the child of the one before. The root takes the pose of the camera being captured, the pivot turns (and
// in stereo moves) for each view, and the capture camera on the third renders the view. That camera is kept
// disabled so the engine never renders it on its own, and carries a disabled effect copier that applies the
// captured camera's image effects to each view.

#include <array>

#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace engine::render {
class Camera;
}

namespace QuorToolKit {

class QuorCopyCamImageEffect;

class CaptureRig {
public:
    explicit CaptureRig(engine::Scene& scene);  // creates the three objects, the camera and the copier
    CaptureRig(const CaptureRig&) = delete;
    CaptureRig& operator=(const CaptureRig&) = delete;
    ~CaptureRig();  // destroys the copier and the camera, then the objects, last first

    bool intact() const;  // none of its parts was destroyed by others
    engine::Transform& root() const;
    engine::Transform& pivot() const;
    engine::render::Camera& cam() const;                                // disabled
    QuorCopyCamImageEffect& copyCameraScript() const;                   // disabled
    static constexpr const char* ObjectName = "PanoramaCaptureCamera";  // followed by 0, 1, 2

private:
    std::array<engine::Ref<engine::SceneObject>, 3> camGos;
    engine::Ref<engine::render::Camera> cam_;
    engine::Ref<QuorCopyCamImageEffect> copyCameraScript_;
};

}  // namespace QuorToolKit
