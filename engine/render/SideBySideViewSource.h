#pragma once
// A side-by-side stereo display: the main camera twice, the left eye in the left half of its rect and
// the right eye in the right half (the odd pixel goes right), each moved half the interpupillary
// distance along the camera's right axis and looking the way it looks. Other cameras on the screen are
// left out.

#include "engine/render/ViewSource.h"

namespace engine::render {

class SideBySideViewSource final : public ViewSource {
public:
    float interpupillaryDistance = 0.064f;  // metres between the two eyes

    std::vector<EyeView> views(const Camera& camera, bool head) override;  // as above
};

}  // namespace engine::render
