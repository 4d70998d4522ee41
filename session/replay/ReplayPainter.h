#pragma once
// The picture of a replay's moment: the scene as the chosen view sees it, with the overlay (ReplayOverlay.h)
// and, in the viewer, the visit's timeline beneath. The participant's view is the frame as the visit drew it,
// so the replay must have drawn its last frame (Replay::playTo(frame, true)); the other views are drawn now by
// a camera of the painter's own, which the visit's frames never draw.

#include <filesystem>
#include <optional>

#include "codec/Image.h"
#include "engine/Ref.h"
#include "session/ShotPose.h"
#include "session/replay/ReplayOverlay.h"

namespace engine::render {
class Camera;
}

namespace session {

class Replay;

enum class ReplayView {
    Participant,  // the participant's main camera
    Overview,     // a camera above and behind the head, the gaze ray drawn
    Free,         // the viewer's own camera, flown by hand
};

class ReplayPainter {
public:
    explicit ReplayPainter(const std::filesystem::path& font);  // RenderError naming a font that cannot be read
    // The moment the replay has reached, seen as `view` (`free` the pose of the free camera), the timeline
    // beneath when asked. RenderError when the picture cannot be drawn.
    codec::Image paint(Replay& replay, ReplayView view, const ShotPose& free, bool timeline);
    const ReplayOverlay& overlay() const { return overlay_; }
    // Where the overview camera stands for a head at `head` facing `facing`.
    static ShotPose overviewPose(const engine::Vec3& head, const engine::Vec3& facing);

private:
    engine::render::Camera& ownCamera(Replay& replay, const ShotPose& pose);

    ReplayOverlay overlay_;
    engine::Ref<engine::render::Camera> camera_;  // in the replay's scene, off
};

}  // namespace session
