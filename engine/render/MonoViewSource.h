#pragma once
// The desktop screen's view source: every camera once, from its own pose, in its own rect.

#include "engine/render/ViewSource.h"

namespace engine::render {

class MonoViewSource final : public ViewSource {
public:
    std::vector<EyeView> views(const Camera& camera, bool head) override;  // the camera's own view

    // The camera as itself in a viewport of its surface: its pose, and its projection at the
    // viewport's aspect (1 for an empty one).
    static EyeView cameraView(const Camera& camera, PixelRect viewport);
};

}  // namespace engine::render
